#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The driver's personal centre, opened from the home screen's left bar button.
class MenuVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MenuVC)
public:
    MenuVC();
    ~MenuVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
