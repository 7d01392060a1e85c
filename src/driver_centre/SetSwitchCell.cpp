#include "driver_centre/SetSwitchCell.h"

#include "driver_centre/SetTextCell.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Switch.h"

#include <QLabel>

namespace vantro {

SetSwitchCell::SetSwitchCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, uiSwitch());
    SetTextCell::placeTitle(lbTitle(), uiSwitch());
    makeConstraints(uiSwitch(), [](ConstraintMaker &m) {
        m.r().me(-15);
        m.cy().me(0);
    });
}

SetSwitchCell::~SetSwitchCell() = default;

void SetSwitchCell::updateWith(const QString &title, bool on)
{
    lbTitle()->setText(title);
    uiSwitch()->setOn(on);
}

QLabel *SetSwitchCell::lbTitle()
{
    if (!m_lbTitle)
        m_lbTitle = SetTextCell::makeTitleLabel();
    return m_lbTitle;
}

Switch *SetSwitchCell::uiSwitch()
{
    if (!m_uiSwitch) {
        m_uiSwitch = new Switch;
        m_uiSwitch->setObjectName(QStringLiteral("uiSwitch"));
    }
    return m_uiSwitch;
}

} // namespace vantro
