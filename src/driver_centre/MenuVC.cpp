/*
 * Gives the screen its title once the base class has loaded.
 */
#include "driver_centre/MenuVC.h"

namespace vantro {

MenuVC::MenuVC() = default;

MenuVC::~MenuVC() = default;

void MenuVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("个人中心"));
}

} // namespace vantro
