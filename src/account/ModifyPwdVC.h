#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The password change; for now its title only.
class ModifyPwdVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ModifyPwdVC)
public:
    ModifyPwdVC();
    ~ModifyPwdVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
