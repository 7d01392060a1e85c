#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class ImageView;
class RegisterStepView;
class TextField;

// The first step of a new driver's registration: his mobile number, the SMS code sent
// to it and the agreement ticked. The service checks the code before step two opens.
class RegisterOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(RegisterOneVC)
public:
    RegisterOneVC();
    ~RegisterOneVC() override;

    void btnResendOnClicked();
    void btnNextOnClicked();
    void onClickRule();
    // Shows agree in the tick image.
    void updateUI();

    RegisterStepView *vStep();
    TextField *tfMobile();
    TextField *tfSmsCode();
    QLabel *lbCount();
    Button *btnResend();
    Button *btnNext();
    ImageView *ivAgree();
    QLabel *lbAgree();
    QLabel *lbRule();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    bool agree = false;

    // Each button sends nothing more while its own request runs.
    bool m_smsRunning = false;
    bool m_checkRunning = false;
    bool m_ruleRunning = false;

    RegisterStepView *m_vStep = nullptr;
    TextField *m_tfMobile = nullptr;
    TextField *m_tfSmsCode = nullptr;
    QLabel *m_lbCount = nullptr;
    Button *m_btnResend = nullptr;
    Button *m_btnNext = nullptr;
    ImageView *m_ivAgree = nullptr;
    QLabel *m_lbAgree = nullptr;
    QLabel *m_lbRule = nullptr;
};

} // namespace vantro
