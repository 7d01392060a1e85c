/*
 * Sets only the registration screen's title, once the base class's loading has run.
 */
#include "account/RegisterOneVC.h"

namespace vantro {

RegisterOneVC::RegisterOneVC() = default;

RegisterOneVC::~RegisterOneVC() = default;

void RegisterOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机注册"));
}

} // namespace vantro
