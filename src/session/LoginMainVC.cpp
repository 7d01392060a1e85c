/*
 * Shows the login form, sends the mobile number and password to the service, and on success stores
 * the login, sets the current user and closes itself. The views are made on first use by their
 * getters, which viewDidLoad() and the layout both call. m_loginRunning lets one request run at a
 * time. The screen ends in one of two ways: a successful login runs succeedBlock once the screen
 * has closed, and the back button runs cancelBlock. Each block is emptied before it is called, so
 * it runs at most once.
 */
#include "session/LoginMainVC.h"

#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "platform/AppSettings.h"
#include "net/HttpUtil.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "session/OMLoginInfo.h"
#include "session/SavedLogin.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/Valid.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace vantro {

LoginMainVC::LoginMainVC() = default;

LoginMainVC::~LoginMainVC() = default;

void LoginMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("登录"));
    GL::addCloseKeyboardListener(view());

    // Also as the first screen of its own stack: back is the way out of the login.
    Button *back = Child::buttonWithImageNor(QStringLiteral("bt_back"), QStringLiteral("bt_back"), this,
                                             &LoginMainVC::goback);
    // The button is not in the root view, but findChild() also searches the bar items' views and
    // finds it by this name.
    back->setObjectName(QStringLiteral("bt_back"));
    setLeftBarItem(BarButtonItem::withView(back));

    // All views go into the root view before updateViewConstraints(), because the constraints tie
    // them to each other as well as to the root.
    addSubview(view(), tfAccount());
    addSubview(view(), tfPassword());
    addSubview(view(), btnLogin());
    addSubview(view(), ivRegister());
    addSubview(view(), ivForget());
    addSubview(view(), lbRegister());
    addSubview(view(), lbForget());
    updateViewConstraints();
}

void LoginMainVC::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Every time, also back from registration: the saved login replaces what was typed.
    const QString mobile = SavedLogin::mobile();
    // With no saved number the fields keep what was typed, and no password is read.
    if (mobile.isEmpty())
        return;
    tfAccount()->setText(mobile);
    // The saved password is there once the secret store's read at launch has ended.
    SavedLogin::read([screen = weakFromThis()](const SavedLogin::Entry &entry) {
        // The weak pointer lets the screen go while the read is still under way; once locked, it
        // stays alive to the end of the callback. An empty saved password leaves the field as it
        // is.
        const std::shared_ptr<LoginMainVC> self = screen.lock();
        if (self && !entry.password.isEmpty())
            self->tfPassword()->setText(entry.password);
    });
}

// Lays the form out from top to bottom, each row hanging on the one above, so moving one row moves
// all below it. With the offsets here the account field spans 22 to 59, the password field 69 to
// 106 and the button 135 to 172. Offsets from a right edge are negative because they point
// inwards: on a 375 wide view, 10 and -10 leave fields 355 wide.
void LoginMainVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfAccount(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(22);
        m.h().me(37);
    });
    vantro::updateConstraints(tfPassword(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfAccount())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(btnLogin(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfPassword())).o(29);
        m.h().me(37);
    });
    // Places the icon's centre, not its top, 25 below the button: 172 + 25 = 197. The other icon
    // and both labels take their centre from this one, so the row stays level whatever their
    // heights.
    vantro::updateConstraints(ivRegister(), [this](ConstraintMaker &m) {
        m.l().me(22);
        m.cy().e(GL::b(btnLogin())).o(25);
    });
    vantro::updateConstraints(lbRegister(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivRegister())).o(5);
        m.cy().e(GL::cy(ivRegister()));
    });
    // The right-hand pair is measured from the right edge: the label is pinned there, and the icon
    // sits 5 to the left of it, however wide the label's text is.
    vantro::updateConstraints(lbForget(), [this](ConstraintMaker &m) {
        m.r().me(-27);
        m.cy().e(GL::cy(ivRegister()));
    });
    vantro::updateConstraints(ivForget(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(lbForget())).o(-5);
        m.cy().e(GL::cy(ivRegister()));
    });
}

void LoginMainVC::btnLoginOnClicked()
{
    // Comes before the guard, so the keyboard closes even when the press is otherwise ignored.
    endEditing();
    // One request at a time: a second reply would save, close and continue twice.
    if (m_loginRunning)
        return;
    // Copies taken at the press: the pair saved after a successful reply is the pair that was
    // sent, even if the fields change in the meantime.
    const QString mobile = tfAccount()->text();
    const QString password = tfPassword()->text();
    // The first check that fails shows its own message and ends the call. Nothing has been sent
    // and m_loginRunning is still false, so the next press starts again from here.
    if (mobile.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入手机号"));
    if (!Valid::isValidMobile(mobile))
        return ProgressOverlay::showError(QStringLiteral("请输入正确的手机号"));
    if (password.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入密码"));

    ProgressOverlay::show();
    // Set only after the checks, since just the reply callbacks clear it. A refusal or a failed
    // request clears it for another try; after a success it stays set, so a press while the screen
    // slides away sends nothing.
    m_loginRunning = true;
    HttpUtil::instance().startNormalAsyncAction<OMLoginInfo>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/login.shtml"),
        {{QStringLiteral("usrName"), mobile}, {QStringLiteral("pwd"), password}, {QStringLiteral("type"), QStringLiteral("1")}},
        [self = sharedFromThis(), mobile, password](std::shared_ptr<OMLoginInfo> reply) {   // keeps the screen until it runs
            // A missing reply and one without success take the same path below; the missing one
            // gives an empty message.
            if (reply && reply->success)
                return self->loginSucceeded(mobile, password, std::move(reply));
            self->m_loginRunning = false;
            const QString message = reply ? reply->msg : QString();
            // Shown on the next turn of the event loop, after the code that called this callback
            // has returned. Only the text is captured, so the timer does not hold the screen.
            QTimer::singleShot(0, [message] { ProgressOverlay::showError(message); });
        },
        [self = sharedFromThis()](const QString &message) {
            self->m_loginRunning = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

// The order matters: the new user is set before the device token is uploaded and before
// succeedBlock runs, so both find the driver logged in.
void LoginMainVC::loginSucceeded(const QString &mobile, const QString &password, std::shared_ptr<OMLoginInfo> reply)
{
    ProgressOverlay::dismiss();
    SavedLogin::save(mobile, password);
    UserAction::instance().setUserLoginInfo(std::move(reply));
    UserAction::uploadJPushDeviceToken();

    // Presented, the dismissal closes the screen; pushed, the pop does.
    const bool presented = presentingViewController() != nullptr;
    // Holds the screen until the closing call has completed. If the back button has emptied
    // succeedBlock by then, nothing runs.
    auto succeeded = [self = sharedFromThis()] {
        if (const auto block = std::exchange(self->succeedBlock, {}))
            block();
    };
    // Both calls are made in either case, but only one carries the completion, so succeeded is not
    // handed over twice. presented is read beforehand because these calls can change the answer.
    navigationController()->popViewControllerAnimated(true, presented ? Completion() : Completion(succeeded));
    dismissViewController(true, presented ? Completion(succeeded) : Completion());
}

void LoginMainVC::goback()
{
    // Back leaves for the first screen of the stack, not just the one below.
    navigationController()->popToRootViewControllerAnimated(true);
    dismissViewController(true);
    // Left by back: a login reply that still arrives must not continue as well.
    succeedBlock = nullptr;
    // Runs at once, without waiting for the slide to end as succeedBlock does. A second press
    // finds the block empty.
    if (const auto block = std::exchange(cancelBlock, {}))
        block();
}

void LoginMainVC::lbRegisterOnTapped()
{
    pushFromTop(std::make_shared<RegisterOneVC>());
}

void LoginMainVC::lbForgetOnTapped()
{
    pushFromTop(std::make_shared<ForgetPwdOneVC>());
}

// Makes the field on the first call and returns the same one afterwards, so callers need not care
// who comes first. The getters below work alike.
TextField *LoginMainVC::tfAccount()
{
    if (!m_tfAccount) {
        m_tfAccount = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入您的手机号"));
        m_tfAccount->setObjectName(QStringLiteral("tfAccount"));
        m_tfAccount->setKeyboardType(TextField::KeyboardType::PhonePad);
    }
    return m_tfAccount;
}

TextField *LoginMainVC::tfPassword()
{
    if (!m_tfPassword) {
        m_tfPassword = hu::car_textFieldWithIcon(QStringLiteral("icon_password"), QStringLiteral("请输入密码"));
        m_tfPassword->setObjectName(QStringLiteral("tfPassword"));
        m_tfPassword->setSecureTextEntry(true);
    }
    return m_tfPassword;
}

Button *LoginMainVC::btnLogin()
{
    if (!m_btnLogin) {
        m_btnLogin = hu::hw_roundButtonWithTitle(QStringLiteral("登 录"), Theme::white(), Theme::themeGreen());
        m_btnLogin->setObjectName(QStringLiteral("btnLogin"));
        // Belongs inside the first-call branch: the layout calls this getter repeatedly, and each
        // further connection would add another call per press.
        ControlAction::addTarget(m_btnLogin, this, &LoginMainVC::btnLoginOnClicked);
    }
    return m_btnLogin;
}

// Only a picture: taps are attached to the labels, not to the two icons.
ImageView *LoginMainVC::ivRegister()
{
    if (!m_ivRegister) {
        m_ivRegister = CZ::imageViewWithImageName(QStringLiteral("icon_register"));
        m_ivRegister->setObjectName(QStringLiteral("ivRegister"));
    }
    return m_ivRegister;
}

ImageView *LoginMainVC::ivForget()
{
    if (!m_ivForget) {
        m_ivForget = CZ::imageViewWithImageName(QStringLiteral("icon_password"));
        m_ivForget->setObjectName(QStringLiteral("ivForget"));
    }
    return m_ivForget;
}

QLabel *LoginMainVC::lbRegister()
{
    if (!m_lbRegister) {
        m_lbRegister = Child::labelWithTitle(QStringLiteral("新用户注册"), 15, Theme::textPrimary());
        m_lbRegister->setObjectName(QStringLiteral("lbRegister"));
        // The label may outlive the screen for a moment: its view goes later.
        TapGesture::attach(m_lbRegister, [screen = QPointer<LoginMainVC>(this)] {
            if (screen)
                screen->lbRegisterOnTapped();
        });
    }
    return m_lbRegister;
}

QLabel *LoginMainVC::lbForget()
{
    if (!m_lbForget) {
        m_lbForget = Child::labelWithTitle(QStringLiteral("忘记密码?"), 15, Theme::textPrimary());
        m_lbForget->setObjectName(QStringLiteral("lbForget"));
        // The QPointer becomes null when the screen is destroyed. A shared pointer here would sit
        // in a view the screen owns and keep the screen alive for ever.
        TapGesture::attach(m_lbForget, [screen = QPointer<LoginMainVC>(this)] {
            if (screen)
                screen->lbForgetOnTapped();
        });
    }
    return m_lbForget;
}

} // namespace vantro
