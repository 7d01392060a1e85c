/*
 * Builds a form row around views that the caller makes. The constructor sets the frame and pins
 * the two hairlines; each add method then parents one view and constrains it against the row. The
 * input field sits at fixed insets whatever the title's width, while the second label is placed
 * from m_lbTitle. The title therefore has to be added before the second label.
 */
#include "ui/InputCellView.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IntrinsicSize.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace vantro {

InputCellView::InputCellView(QWidget *parent)
    : QWidget(parent), m_vTop(Child::viewWithColor(Theme::separator())), m_vBottom(Child::viewWithColor(Theme::separator()))
{
    setObjectName(QStringLiteral("InputCellView"));
    setGeometry(0, 0, Theme::screenWidth(), kHeight);
    ViewLayer::setBackgroundColor(this, Theme::white());

    m_vTop->setObjectName(QStringLiteral("vTop"));
    m_vBottom->setObjectName(QStringLiteral("vBottom"));
    addSubview(this, m_vTop);
    addSubview(this, m_vBottom);
    makeConstraints(m_vTop, [](ConstraintMaker &m) {
        m.leading().equalToSuperview();
        m.right().equalToSuperview();
        m.top().equalToSuperview();
        m.height().equalTo(0.5);
    });
    // Frames are whole points and a hairline is drawn one point thick: a half-point
    // line along the bottom edge would round to just outside the row.
    makeConstraints(m_vBottom, [](ConstraintMaker &m) {
        m.leading().equalToSuperview();
        m.right().equalToSuperview();
        m.bottom().equalToSuperview();
        m.height().equalTo(1);
    });
}

InputCellView::~InputCellView() = default;

void InputCellView::addTitleLabel(QLabel *label)
{
    m_lbTitle = label;
    addSubview(this, label);
    // A side without a natural size comes back negative, so it is raised to 0: (-1, 18) becomes
    // (0, 18). The lambda holds a copy, which is why a later text change doesn't widen the label.
    const QSizeF size = IntrinsicSize::of(label).expandedTo(QSizeF(0, 0));
    makeConstraints(label, [size](ConstraintMaker &m) {
        m.centreY().equalToSuperview();
        m.left().equalToSuperview().offset(15);
        m.size().equalTo(size);
    });
}

void InputCellView::addInputField(QLineEdit *field)
{
    // Keeps the caller's horizontal alignment and drops the old vertical flag first, since
    // AlignTop together with AlignVCenter would contradict each other.
    field->setAlignment((field->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // The row shows through the field, hairlines included.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    addSubview(this, field);
    // Read once, here: a row resized later leaves the field at this height.
    const int rowHeight = height();
    makeConstraints(field, [rowHeight](ConstraintMaker &m) {
        m.centreY().equalToSuperview();
        // In a row 375 wide the field runs from 90 to 325. The 50 points left over hold the
        // accessory, which ends 10 from the edge and so has 40 points before it meets the field.
        m.left().equalToSuperview().offset(90);
        m.right().equalToSuperview().offset(-50);
        m.height().equalTo(rowHeight);
    });
}

void InputCellView::addSecondLabel(QLabel *label)
{
    addSubview(this, label);
    // The title is looked up at this call, so one added afterwards doesn't move this label. A
    // title 60 wide ends at 75 and puts the label at 90, level with the input field.
    QLabel *title = m_lbTitle;
    makeConstraints(label, [title](ConstraintMaker &m) {
        m.centreY().equalToSuperview();
        if (title)
            m.leading().equalTo(trailingOf(title)).offset(15);
        else
            m.leading().equalToSuperview().offset(15);
        m.trailing().equalToSuperview().offset(-50);
    });
}

void InputCellView::addRightView(QWidget *view)
{
    addSubview(this, view);
    // Views without a natural size of their own keep the size they were given.
    const QSizeF natural = IntrinsicSize::of(view);
    const QSize given = view->size();
    makeConstraints(view, [natural, given](ConstraintMaker &m) {
        m.centreY().equalToSuperview();
        m.right().equalToSuperview().offset(-10);
        // Each axis is decided by itself: a view given 30 by 30 with a natural size of (-1, 20)
        // has its width fixed at 30 and its height left to the natural size.
        if (natural.width() < 0)
            m.width().equalTo(given.width());
        if (natural.height() < 0)
            m.height().equalTo(given.height());
    });
}

void InputCellView::showRightArrow()
{
    ImageView *arrow = CZ::imageViewWithImageName(QStringLiteral("rightArrow"));
    arrow->setObjectName(QStringLiteral("rightArrow"));
    addRightView(arrow);
}

} // namespace vantro
