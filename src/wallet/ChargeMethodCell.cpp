/*
 * Draws one selectable payment row and remembers whether it is ticked. Icon and name start blank
 * and are filled by ChargeConfirmVC each time it hands out the cell, while the tick changes
 * through updateWithChecked. The cell does not react to taps itself; the screen moves the choice
 * and reloads.
 */
#include "wallet/ChargeMethodCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

ChargeMethodCell::ChargeMethodCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    addSubview(contentView(), ivIcon());
    addSubview(contentView(), lbTitle());
    addSubview(contentView(), ivCheck());
    makeConstraints(ivIcon(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    // The name's constraints do not refer to the icon, so an icon of another width does not push
    // the names out of line between rows.
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(60);
        m.cy().equalToSuperview();
    });
    makeConstraints(ivCheck(), [](ConstraintMaker &m) {
        m.r().me(-20);
        m.cy().equalToSuperview();
    });
    // A new cell starts unticked, with the flag and the picture set together.
    updateWithChecked(false);
}

ChargeMethodCell::~ChargeMethodCell() = default;

// The one place where m_checked changes; setting the picture directly on ivCheck would leave
// isChecked out of step.
void ChargeMethodCell::updateWithChecked(bool checked)
{
    m_checked = checked;
    ivCheck()->setImage(imageNamed(checked ? QStringLiteral("icon_o_a") : QStringLiteral("icon_o_b")));
}

ImageView *ChargeMethodCell::ivIcon()
{
    if (!m_ivIcon) {
        m_ivIcon = CZ::imageViewWithImageName(QString());
        m_ivIcon->setObjectName(QStringLiteral("ivIcon"));
    }
    return m_ivIcon;
}

QLabel *ChargeMethodCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QString(), 15, Theme::textSecondary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

ImageView *ChargeMethodCell::ivCheck()
{
    if (!m_ivCheck) {
        m_ivCheck = CZ::imageViewWithImageName(QStringLiteral("icon_o_b"));
        m_ivCheck->setObjectName(QStringLiteral("ivCheck"));
    }
    return m_ivCheck;
}

} // namespace vantro
