#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class TextField;

// The withdrawal: up to 200 whole yuan at a time, never more than the balance the
// wallet last read; the service pays it out later.
class WithdrawVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(WithdrawVC)
public:
    WithdrawVC();
    ~WithdrawVC() override;

    // Checks the amount and files the withdrawal; nothing while one is on its way.
    void btnChargeOnClicked();

    TextField *tfOther();
    Button *btnCharge();

protected:
    void viewDidLoad() override;

private:
    QWidget *vTopBg();

    QWidget *m_vTopBg = nullptr;
    TextField *m_tfOther = nullptr;
    Button *m_btnCharge = nullptr;
    bool m_sending = false;
};

} // namespace vantro
