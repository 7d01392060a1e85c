/*
 * Sets only the screen's title, after the base class has done its loading.
 */
#include "account/ForgetPwdOneVC.h"

namespace vantro {

ForgetPwdOneVC::ForgetPwdOneVC() = default;

ForgetPwdOneVC::~ForgetPwdOneVC() = default;

void ForgetPwdOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("验证手机"));
}

} // namespace vantro
