#pragma once

#include "ui/BaseViewController.h"

namespace vantro {

class Button;

// Says that the withdrawal was filed; its button leaves the wallet for the home screen.
class WithdrawConfirmVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(WithdrawConfirmVC)
public:
    WithdrawConfirmVC();
    ~WithdrawConfirmVC() override;

    float withdrawValue = 0;   // the yuan asked for; not shown

    void btnDoneOnClicked();
    Button *btnDone();

protected:
    void viewDidLoad() override;

private:
    Button *m_btnDone = nullptr;
};

} // namespace vantro
