#pragma once

#include "ui/BaseViewController.h"

class QLabel;

namespace vantro {

class Button;
class TextField;

// The logged-in driver's new password, typed twice; the session token says whose.
// No old password is asked for.
class ModifyPwdVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ModifyPwdVC)
public:
    ModifyPwdVC();
    ~ModifyPwdVC() override;

    void btnCommitOnClicked();
    bool isSending() const { return m_sending; }

    // Made on first use, then kept. tfOldPwd holds the new password, tfNewPwd its
    // confirmation.
    TextField *tfOldPwd();
    TextField *tfNewPwd();
    QLabel *lbComment();
    Button *btnCommit();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    TextField *m_tfOldPwd = nullptr;
    TextField *m_tfNewPwd = nullptr;
    QLabel *m_lbComment = nullptr;
    Button *m_btnCommit = nullptr;
    bool m_sending = false;
};

} // namespace vantro
