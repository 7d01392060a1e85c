#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The driver's vetting profile; for now its title only.
class AuthVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(AuthVC)
public:
    AuthVC();
    ~AuthVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
