#include "driver_centre/SetSwitchCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Switch.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

SetSwitchCell::SetSwitchCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, uiSwitch());
    makeConstraints(lbTitle(), [this](ConstraintMaker &m) {
        m.l().me(18);
        m.cy().me(0);
        m.r().le(GL::l(uiSwitch())).o(-5);
    });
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
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("标题"), 15, Theme::textPrimary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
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
