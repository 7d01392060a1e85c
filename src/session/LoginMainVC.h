#pragma once

#include "ui/BaseViewController.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace vantro {

class Button;
class ImageView;
class OMLoginInfo;
class TextField;

// The login with mobile number and password. Presented in a stack of its own by
// UserAction::loginIfNeedWhenSucceed, or pushed by the home screen. On success it
// saves the login on the device, makes the reply the session and closes; it leads to
// the registration and the password reset.
class LoginMainVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(LoginMainVC)
public:
    LoginMainVC();
    ~LoginMainVC() override;

    std::function<void()> succeedBlock;   // run once after a successful login, when the screen has closed
    std::function<void()> cancelBlock;    // run when the driver leaves by back

    // Leaves: back to the first screen of the stack, the presented stack dismissed.
    void goback() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void updateViewConstraints() override;

private:
    void btnLoginOnClicked();
    void loginSucceeded(const QString &mobile, const QString &password, std::shared_ptr<OMLoginInfo> reply);
    void lbRegisterOnTapped();
    void lbForgetOnTapped();

    // Made on first use, then kept.
    TextField *tfAccount();
    TextField *tfPassword();
    Button *btnLogin();
    ImageView *ivRegister();
    ImageView *ivForget();
    QLabel *lbRegister();
    QLabel *lbForget();

    TextField *m_tfAccount = nullptr;
    TextField *m_tfPassword = nullptr;
    Button *m_btnLogin = nullptr;
    ImageView *m_ivRegister = nullptr;
    ImageView *m_ivForget = nullptr;
    QLabel *m_lbRegister = nullptr;
    QLabel *m_lbForget = nullptr;

    bool m_loginRunning = false;   // a request is out, or the login has succeeded
};

} // namespace vantro
