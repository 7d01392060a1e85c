#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class TextField;

// The second step of the mobile-number change: the new number, its code confirmed by
// the service, then the account moved to it.
class ModifyPhoneTwoVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ModifyPhoneTwoVC)
public:
    ModifyPhoneTwoVC();
    ~ModifyPhoneTwoVC() override;

    void btnResendOnClicked();
    void btnCommitOnClicked();
    bool isSendingCode() const { return m_sendingCode; }
    bool isCommitting() const { return m_committing; }

    // Made on first use, then kept.
    TextField *tfNewMobile();
    TextField *tfSmsCode();
    QLabel *lbCount();
    Button *btnResend();
    Button *btnCommit();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    // Moves the account to the number whose code was just confirmed.
    void updateMobile(const QString &mobile);

    TextField *m_tfNewMobile = nullptr;
    TextField *m_tfSmsCode = nullptr;
    QLabel *m_lbCount = nullptr;
    Button *m_btnResend = nullptr;
    Button *m_btnCommit = nullptr;
    bool m_sendingCode = false;
    bool m_committing = false;   // from the code check to the change's answer
};

} // namespace vantro
