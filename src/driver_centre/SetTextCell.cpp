#include "driver_centre/SetTextCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

SetTextCell::SetTextCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, ivArrow());
    placeTitle(lbTitle(), ivArrow());
    makeConstraints(ivArrow(), [](ConstraintMaker &m) {
        m.r().me(-10);
        m.cy().me(0);
    });
}

SetTextCell::~SetTextCell() = default;

void SetTextCell::updateWith(const QString &title)
{
    lbTitle()->setText(title);
}

QLabel *SetTextCell::makeTitleLabel()
{
    QLabel *label = Child::labelWithTitle(QStringLiteral("标题"), 15, Theme::textPrimary());
    label->setObjectName(QStringLiteral("lbTitle"));
    return label;
}

void SetTextCell::placeTitle(QLabel *title, QWidget *neighbour)
{
    makeConstraints(title, [neighbour](ConstraintMaker &m) {
        m.l().me(18);
        m.cy().me(0);
        m.r().le(GL::l(neighbour)).o(-5);
    });
}

QLabel *SetTextCell::lbTitle()
{
    if (!m_lbTitle)
        m_lbTitle = makeTitleLabel();
    return m_lbTitle;
}

ImageView *SetTextCell::ivArrow()
{
    if (!m_ivArrow) {
        m_ivArrow = CZ::imageViewWithImageName(QStringLiteral("bt_more"));
        m_ivArrow->setObjectName(QStringLiteral("ivArrow"));
    }
    return m_ivArrow;
}

} // namespace vantro
