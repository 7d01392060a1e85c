#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

// The driver's wallet; for now its title only.
class MyBagMainVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MyBagMainVC)
public:
    MyBagMainVC();
    ~MyBagMainVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro
