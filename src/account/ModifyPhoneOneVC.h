#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The first step of the mobile-number change; for now its title only.
class ModifyPhoneOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ModifyPhoneOneVC)
public:
    ModifyPhoneOneVC();
    ~ModifyPhoneOneVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
