#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The first step of a password reset: the driver proves that he holds his mobile number.
class ForgetPwdOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ForgetPwdOneVC)
public:
    ForgetPwdOneVC();
    ~ForgetPwdOneVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
