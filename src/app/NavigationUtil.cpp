/*
 * Keeps at most one push hook registered; its id in g_hookId doubles as the installed flag, 0
 * meaning none.
 */
#include "app/NavigationUtil.h"

#include "platform/ui/NavigationController.h"

namespace vantro {

namespace {
int g_hookId = 0;
}

void NavigationUtil::install()
{
    if (g_hookId)
        return;
    g_hookId = NavigationController::addPushHook([](NavigationController &nav, ViewController &pushed) {
        if (!nav.viewControllers().empty())
            pushed.setHidesBottomBarWhenPushed(true);
    });
}

void NavigationUtil::uninstall()
{
    if (!g_hookId)
        return;
    NavigationController::removePushHook(g_hookId);
    // Back to 0, so that a later install() registers the hook again.
    g_hookId = 0;
}

bool NavigationUtil::isInstalled()
{
    return g_hookId != 0;
}

} // namespace vantro
