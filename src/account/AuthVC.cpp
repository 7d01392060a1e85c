#include "account/AuthVC.h"

namespace vantro {

AuthVC::AuthVC() = default;

AuthVC::~AuthVC() = default;

void AuthVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("认证资料"));
}

} // namespace vantro
