#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The first step of a new driver's registration: his mobile number and the SMS code.
class RegisterOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(RegisterOneVC)
public:
    RegisterOneVC();
    ~RegisterOneVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
