/*
 * Builds a row from two labels in its constructor and replaces their texts on each update. The
 * label factories are static and need no row, which lets DriverSetLineCell make labels of the same
 * size and colours.
 */
#include "driver_centre/DriverSetCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LabelElision.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

DriverSetCell::DriverSetCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, lbValue());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    // Refers to lbTitle(), so both labels must already be in the content view.
    makeConstraints(lbValue(), [this](ConstraintMaker &m) {
        m.r().me(-5);
        m.cy().equalToSuperview();
        m.l().greaterThanOrEqualTo(GL::r(lbTitle())).o(10);
    });
}

DriverSetCell::~DriverSetCell() = default;

void DriverSetCell::updateWithTitle(const QString &title, const QString &value)
{
    lbTitle()->setText(title);
    // Comes after the title is set, so that the layout request inside updateValue() covers both
    // new texts.
    updateValue(value);
}

void DriverSetCell::updateValue(const QString &value)
{
    lbValue()->setText(value);
    setNeedsLayout(contentView());
}

QLabel *DriverSetCell::makeTitleLabel()
{
    QLabel *label = Child::labelWithTitle(QStringLiteral("标题"), 15, Theme::textSecondary());
    label->setObjectName(QStringLiteral("lbTitle"));
    return label;
}

QLabel *DriverSetCell::makeValueLabel(const char *name)
{
    // The text is a placeholder until the first update; name becomes the object name and must be
    // Latin-1.
    QLabel *label = Child::labelWithTitle(QStringLiteral("内容"), 15, Theme::textPrimary());
    label->setObjectName(QString::fromLatin1(name));
    LabelElision::elideRight(label);
    return label;
}

QLabel *DriverSetCell::lbTitle()
{
    if (!m_lbTitle)
        m_lbTitle = makeTitleLabel();
    return m_lbTitle;
}

QLabel *DriverSetCell::lbValue()
{
    if (!m_lbValue)
        m_lbValue = makeValueLabel("lbValue");
    return m_lbValue;
}

} // namespace vantro
