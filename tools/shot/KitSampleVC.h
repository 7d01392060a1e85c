#pragma once

#include "ui/BaseViewController.h"

namespace vantro::shot {

// A screen of the kit's controls in the application's style, to look at them together:
// the round and the green buttons, the icon fields, a titled field, the separator line
// and a form row with its arrow.
class KitSampleVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(KitSampleVC)
public:
    KitSampleVC();
    ~KitSampleVC() override;

protected:
    void viewDidLoad() override;
};

} // namespace vantro::shot
