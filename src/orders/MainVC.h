#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The home screen: the first screen of the root navigation stack for the whole run.
class MainVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MainVC)
public:
    MainVC();
    ~MainVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
