#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class TextField;

// The first step of a forgotten password: an SMS code to the number, confirmed by the
// service, leads to the new password with the number and code carried over.
class ForgetPwdOneVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ForgetPwdOneVC)
public:
    ForgetPwdOneVC();
    ~ForgetPwdOneVC() override;

    void btnResendOnClicked();
    void btnNextOnClicked();
    bool isSendingCode() const { return m_sendingCode; }
    bool isChecking() const { return m_checking; }

    // Made on first use, then kept.
    TextField *tfMobile();
    TextField *tfSmsCode();
    QLabel *lbCount();
    Button *btnResend();
    Button *btnNext();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    TextField *m_tfMobile = nullptr;
    TextField *m_tfSmsCode = nullptr;
    QLabel *m_lbCount = nullptr;
    Button *m_btnResend = nullptr;
    Button *m_btnNext = nullptr;
    bool m_sendingCode = false;
    bool m_checking = false;
};

} // namespace vantro
