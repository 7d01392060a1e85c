#include "driver_centre/DriverSetVC.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/ControlAction.h"
#include "ui/Theme.h"
#include "ui/hu.h"

namespace vantro {

DriverSetVC::DriverSetVC() = default;

DriverSetVC::~DriverSetVC() = default;

void DriverSetVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机设置"));
    addSubview(view(), btnLogout());
    makeConstraints(btnLogout(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(22);
        m.h().me(37);
    });
}

void DriverSetVC::btnLogoutOnClicked()
{
    // The logout's notification already pops this screen off the home stack; the
    // return to the root covers a stack where something else lies above.
    const auto nav = navigationController();
    UserAction::logout();
    nav->popToRootViewControllerAnimated(true);
}

Button *DriverSetVC::btnLogout()
{
    if (!m_btnLogout) {
        m_btnLogout = hu::hw_roundButtonWithTitle(QStringLiteral("退出登录"), Theme::white(), Theme::logoutRed());
        m_btnLogout->setObjectName(QStringLiteral("btnLogout"));
        ControlAction::addTarget(m_btnLogout, this, &DriverSetVC::btnLogoutOnClicked);
    }
    return m_btnLogout;
}

} // namespace vantro
