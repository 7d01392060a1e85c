#pragma once

#include "ui/BaseViewController.h"

class QLabel;
class QWidget;

namespace vantro {

class Button;
class ImageView;
class TextField;

// The first step of the mobile-number change: a code to the session's number,
// confirmed by the service, leads to the new number. A driver whose number no longer
// works is pointed to customer service by the call bar.
class ModifyPhoneOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ModifyPhoneOneVC)
public:
    ModifyPhoneOneVC();
    ~ModifyPhoneOneVC() override;

    void btnResendOnClicked();
    void btnNextStepOnClicked();
    bool isSendingCode() const { return m_sendingCode; }
    bool isChecking() const { return m_checking; }

    // Made on first use, then kept.
    QLabel *lbTopMsg();
    TextField *tfSmsCode();
    QLabel *lbCount();
    Button *btnResend();
    Button *btnNextStep();
    QLabel *lbBottomMsg();
    QWidget *vBottom();
    ImageView *ivPhone();
    QLabel *lbService();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    QLabel *m_lbTopMsg = nullptr;
    TextField *m_tfSmsCode = nullptr;
    QLabel *m_lbCount = nullptr;
    Button *m_btnResend = nullptr;
    Button *m_btnNextStep = nullptr;
    QLabel *m_lbBottomMsg = nullptr;
    QWidget *m_vBottom = nullptr;
    ImageView *m_ivPhone = nullptr;
    QLabel *m_lbService = nullptr;
    bool m_sendingCode = false;
    bool m_checking = false;
};

} // namespace vantro
