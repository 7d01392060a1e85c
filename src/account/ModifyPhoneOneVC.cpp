#include "account/ModifyPhoneOneVC.h"

namespace vantro {

ModifyPhoneOneVC::ModifyPhoneOneVC() = default;

ModifyPhoneOneVC::~ModifyPhoneOneVC() = default;

void ModifyPhoneOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改手机号"));
}

} // namespace vantro
