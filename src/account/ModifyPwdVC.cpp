#include "account/ModifyPwdVC.h"

namespace vantro {

ModifyPwdVC::ModifyPwdVC() = default;

ModifyPwdVC::~ModifyPwdVC() = default;

void ModifyPwdVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改密码"));
}

} // namespace vantro
