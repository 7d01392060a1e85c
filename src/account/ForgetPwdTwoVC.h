#pragma once

#include "ui/BaseViewController.h"

#include <QString>

namespace vantro {

class Button;
class TextField;

// The second step of a forgotten password: the new one typed twice, sent with the
// number and the code that the first step confirmed.
class ForgetPwdTwoVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ForgetPwdTwoVC)
public:
    ForgetPwdTwoVC();
    ~ForgetPwdTwoVC() override;

    // Carried over from the first step before the push.
    void setMobile(const QString &mobile) { m_mobile = mobile; }
    void setSmsCode(const QString &smsCode) { m_smsCode = smsCode; }
    QString mobile() const { return m_mobile; }
    QString smsCode() const { return m_smsCode; }

    void btnDoneOnClicked();
    bool isResetting() const { return m_resetting; }

    // Made on first use, then kept.
    TextField *tfPwd();
    TextField *tfPwdC();
    Button *btnDone();

protected:
    void viewDidLoad() override;
    void updateViewConstraints() override;

private:
    QString m_mobile;
    QString m_smsCode;
    TextField *m_tfPwd = nullptr;
    TextField *m_tfPwdC = nullptr;
    Button *m_btnDone = nullptr;
    bool m_resetting = false;
};

} // namespace vantro
