/*
 * Runs the account screens of the launched program against a local service: password reset,
 * password change, mobile change and profile submission. Set-up starts the service, points the
 * program at it and launches it; the tests then tap from the home screen and read the outcome from
 * the screens, the login state, the requests received and the service's records. SMS codes are
 * picked up from standard output, which is redirected while the fixture's capture object lives.
 * The service and saved preferences outlast restart(), which is what lets a test show that a
 * change survives the program's end. Tests release their own screen pointers before restarting.
 */
#include "StandInProgramTest.h"

#include "account/AuthCarNoCell.h"
#include "account/AuthVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/ForgetPwdTwoVC.h"
#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPhoneTwoVC.h"
#include "account/ModifyPwdVC.h"
#include "driver_centre/DriverSetVC.h"
#include "driver_centre/MenuVC.h"
#include "net/HttpUtil.h"
#include "orders/BaiduMapUtil.h"
#include "orders/MainVC.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "sandbox/RegistrationService.h"
#include "session/LocationManager.h"
#include "session/OMLoginInfo.h"
#include "support/FakeImageSource.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <iostream>
#include <mutex>
#include <sstream>

using namespace vantro;
using namespace vantro::test;

namespace {

// What the stand-in prints on standard output while it lives: the SMS codes it "sends".
class PrintedCodes {
public:
    // rdbuf() installs the new buffer and returns the former one, kept for the destructor.
    PrintedCodes() : m_old(std::cout.rdbuf(m_printed.rdbuf())) {}
    // The old buffer goes back before the members are destroyed, or std::cout would be left
    // writing to a dead one.
    ~PrintedCodes() { std::cout.rdbuf(m_old); }

    // The last code printed for the number; empty until one is.
    QString codeFor(const QString &mobile) const
    {
        const QString text = QString::fromStdString(m_printed.str());
        // "SMS 13800138000: 123456" yields 123456. The number is part of the pattern, so codes
        // sent to other numbers don't match. The captured text is never cleared, so the loop lets
        // later matches overwrite earlier ones.
        const QRegularExpression line(QStringLiteral("SMS %1: (\\d{6})").arg(mobile));
        QString code;
        for (auto it = line.globalMatch(text); it.hasNext();)
            code = it.next().captured(1);
        return code;
    }

private:
    // Declared before m_old because members are initialised in this order, and m_old's initialiser
    // already uses this stream's buffer.
    std::ostringstream m_printed;
    std::streambuf *m_old;
};

// The driver's account screens against the stand-in's sample service, every step a
// tap in the launched program, from the home screen's buttons.
class AccountEndToEnd : public StandInProgramTest {
protected:
    // The driver the sample service starts with, whose password is 123456.
    static constexpr const char *kMobile = "13800138000";

    void SetUp() override
    {
        StandInProgramTest::SetUp();
        // The registration routes are added in the callback given to startStandIn. The image
        // address is built from the service's base URL, so it is set after this, and the launch
        // comes last so that the program finds everything in place.
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] { registration.install(standIn); }));
        AppSettings::current().ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        installProgramServices();
        ASSERT_NO_FATAL_FAILURE(launch());
    }

    void TearDown() override
    {
        // Gives std::cout its own buffer back before the base class takes the rest down.
        codes.reset();
        StandInProgramTest::TearDown();
    }

    void launch()
    {
        // Forgets the login held in memory, as a new process would have none. Saved preferences
        // aren't touched here, so a silent login after a restart has to come from them.
        UserAction::instance().setUserLoginInfo(nullptr);
        installPushClient();
        ASSERT_TRUE(finishLaunching());
        // The window must be exposed before taps are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    // The program ends as a process does and starts again.
    void restart()
    {
        // Requests are aborted first, so that no late reply reaches a screen that is being closed.
        HttpUtil::abortAll();
        closeApp();
        // Objects passed to deleteLater() are destroyed now. Otherwise they would linger until an
        // event loop ran, which might be during the next launch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What remains of the old run is dropped piece by piece, so that the launch below starts
        // with a new push client, location manager and map helper.
        Platform::get().push.reset();
        client.reset();
        LocationManager::reset();
        BaiduMapUtil::resetInstance();
        ASSERT_NO_FATAL_FAILURE(launch());
    }

    std::shared_ptr<ViewController> homeScreen() const { return delegate->ncRoot()->viewControllers().front(); }

    // Waits until a screen of the given class is on top of the stack and returns it. On a timeout
    // it records a failure and returns null, so callers must check the result before using it.
    template <class Screen>
    std::shared_ptr<Screen> waitForTop(const std::shared_ptr<NavigationController> &stack)
    {
        std::shared_ptr<Screen> screen;
        // settled() is tested first, so no screen is picked up in the middle of a transition. The
        // assignment inside the condition keeps the screen found for the lines below.
        EXPECT_TRUE(waitUntil([&] { return settled() && (screen = std::dynamic_pointer_cast<Screen>(stack->topViewController())); }));
        if (screen)
            layoutIfNeeded(screen->view());
        return screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> waitForTop() { return waitForTop<Screen>(delegate->ncRoot()); }

    // The personal centre from the home screen's left button, logging in first.
    std::shared_ptr<MenuVC> openMenu(const QString &password = QStringLiteral("123456"))
    {
        // Logged out, this tap brings up the login instead, and a successful login goes on to the
        // menu. Either way the menu ends on top of the root stack.
        tap(homeScreen()->leftBarItem()->view());
        if (!UserAction::isLogin())
            logIn(QString::fromLatin1(kMobile), password);
        return waitForTop<MenuVC>();
    }

    // Empty when no box is showing, so the text of a dismissed one is never returned.
    QString boxText() const
    {
        const auto &util = QTAlertViewUtil::instance();
        return util.isShowing() ? util.alertView()->lbMessage()->text() : QString();
    }

    // Waits for the message box, checks its text and taps its confirm button.
    void confirmBox(const QString &text)
    {
        ASSERT_TRUE(waitUntil([&] { return QTAlertViewUtil::instance().isShowing(); }));
        // A wrong text is recorded without stopping, so the box still gets closed and can't block
        // later taps.
        EXPECT_EQ(boxText(), text);
        tap(QTAlertViewUtil::instance().alertView()->btnDone());
        // Waits for the screens to settle too, as confirming may set off a transition and callers
        // look at the stack next.
        ASSERT_TRUE(waitUntil([&] { return !QTAlertViewUtil::instance().isShowing() && settled(); }));
    }

    // Waits for the stand-in's code to the number.
    QString printedCode(const QString &mobile)
    {
        QString code;
        // The code is printed some time after the tap, so the capture is polled until it appears.
        // On a timeout the result is empty and the failure is recorded.
        EXPECT_TRUE(waitUntil([&] { return !(code = codes->codeFor(mobile)).isEmpty(); }));
        return code;
    }

    // Created with the fixture, before SetUp starts the service, so no printed code is missed. A
    // pointer, so that TearDown can end the capture at a chosen moment.
    std::unique_ptr<PrintedCodes> codes = std::make_unique<PrintedCodes>();
    // Works on the base fixture's sample data and lives as long as the fixture, so a changed
    // password or number is still there after restart().
    sandbox::RegistrationService registration{sample};
};

} // namespace

TEST_F(AccountEndToEnd, AResetWithThePrintedCodeThenALoginWithTheNewPassword)
{
    tap(homeScreen()->leftBarItem()->view());
    ASSERT_TRUE(waitUntil([&] { return presentedLogin() && settled(); }));
    const std::shared_ptr<LoginMainVC> login = presentedLogin();
    // The reset screens are pushed on the login's own navigation stack and not on the root one, so
    // the waits below name it.
    const auto stack = login->navigationController().get();
    tap(login->findChild<QWidget *>(QStringLiteral("lbForget")));
    auto one = waitForTop<ForgetPwdOneVC>(stack);
    ASSERT_TRUE(one);
    type(one->tfMobile(), QString::fromLatin1(kMobile));
    tap(one->btnResend());
    ASSERT_NO_FATAL_FAILURE(confirmBox(QStringLiteral("验证码发送成功")));
    type(one->tfSmsCode(), printedCode(QString::fromLatin1(kMobile)));
    tap(one->btnNext());
    auto two = waitForTop<ForgetPwdTwoVC>(stack);
    ASSERT_TRUE(two);
    type(two->tfPwd(), QStringLiteral("n3wpass"));
    type(two->tfPwdC(), QStringLiteral("n3wpass"));
    tap(two->btnDone());
    ASSERT_NO_FATAL_FAILURE(confirmBox(QStringLiteral("密码更新成功")));
    // The reset must return to the same login object, not to a new one; the test goes on filling
    // that screen's fields.
    ASSERT_EQ(waitForTop<LoginMainVC>(stack), login);
    one.reset();
    two.reset();

    type(login->findChild<QLineEdit *>(QStringLiteral("tfAccount")), QString::fromLatin1(kMobile));
    type(login->findChild<QLineEdit *>(QStringLiteral("tfPassword")), QStringLiteral("123456"));
    tap(login->findChild<QWidget *>(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil([&] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
    EXPECT_EQ(ProgressOverlay::text(), "用户名或密码错误") << "the old password no longer logs in";
    // The account stays as typed and just the password is replaced, so this attempt differs from
    // the refused one in nothing else.
    type(login->findChild<QLineEdit *>(QStringLiteral("tfPassword")), QStringLiteral("n3wpass"));
    tap(login->findChild<QWidget *>(QStringLiteral("btnLogin")));
    // The menu opens without another tap: the login was raised by the home screen's left button,
    // and the program carries on from there.
    ASSERT_TRUE(waitForTop<MenuVC>());
    EXPECT_EQ(UserAction::currUser()->mobile, kMobile);
}

TEST_F(AccountEndToEnd, APasswordChangeThenARestartLogsInSilently)
{
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    tap(menu->btnUpdatePassword());
    auto change = waitForTop<ModifyPwdVC>();
    ASSERT_TRUE(change);
    // The new password goes into both fields, though one is named tfOldPwd. The test doesn't enter
    // the current password, 123456, on this screen.
    type(change->tfOldPwd(), QStringLiteral("s3cret!"));
    type(change->tfNewPwd(), QStringLiteral("s3cret!"));
    tap(change->btnCommit());
    ASSERT_NO_FATAL_FAILURE(confirmBox(QStringLiteral("密码修改成功")));
    EXPECT_EQ(delegate->ncRoot()->topViewController(), homeScreen());
    change.reset();
    menu.reset();

    // Counted before the restart, so the check below proves that the new start sent exactly one
    // silent login.
    const size_t silent = standIn.requestsTo(QStringLiteral("usr/autologin.shtml")).size();
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(waitUntil([&] { return UserAction::isLogin(); }));
    const auto logins = standIn.requestsTo(QStringLiteral("usr/autologin.shtml"));
    ASSERT_EQ(logins.size(), silent + 1);
    // The silent login must send the new password, so the change has to have updated the saved one
    // as well as the service's.
    EXPECT_EQ(logins.back().field("pwd"), "s3cret!");
}

TEST_F(AccountEndToEnd, AMobileChangeThenTheNewNumberLogsInAndTheOldOneIsRefused)
{
    const QString newMobile = QStringLiteral("13900139000");
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    tap(menu->btnUpdateMobile());
    auto one = waitForTop<ModifyPhoneOneVC>();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->lbTopMsg()->text(), "验证码将发送到当前登录\n手机号:13800138000");
    tap(one->btnResend());
    // No box is confirmed after this request, unlike in the password reset; the test goes straight
    // on to the printed code.
    type(one->tfSmsCode(), printedCode(QString::fromLatin1(kMobile)));
    tap(one->btnNextStep());
    auto two = waitForTop<ModifyPhoneTwoVC>();
    ASSERT_TRUE(two);
    type(two->tfNewMobile(), newMobile);
    tap(two->btnResend());
    // Looked up by the new number, so the code sent to the old one a few steps earlier can't be
    // picked up.
    type(two->tfSmsCode(), printedCode(newMobile));
    tap(two->btnCommit());
    ASSERT_NO_FATAL_FAILURE(confirmBox(QStringLiteral("修改手机号成功")));
    EXPECT_EQ(delegate->ncRoot()->topViewController(), homeScreen());
    // The saved user name must change with the number, since the silent login after the restart
    // sends it.
    EXPECT_EQ(prefs().value(QStringLiteral("Username")).toString(), newMobile);
    one.reset();
    two.reset();
    menu.reset();

    // The next start logs in silently with the new number.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(waitUntil([&] { return UserAction::isLogin(); }));
    EXPECT_EQ(standIn.requestsTo(QStringLiteral("usr/autologin.shtml")).back().field("usrName"), newMobile);
    EXPECT_EQ(UserAction::currUser()->mobile, newMobile);

    // Logged out from the settings, the old number is refused.
    tap(homeScreen()->rightBarItem()->view());
    auto settings = waitForTop<DriverSetVC>();
    ASSERT_TRUE(settings);
    tap(settings->btnLogout());
    ASSERT_TRUE(waitUntil([&] { return !UserAction::isLogin() && settled(); }));
    // Released after the logout has settled, so the test doesn't keep the closed settings screen
    // alive.
    settings.reset();
    tap(homeScreen()->leftBarItem()->view());
    // The password is still the right one for this driver, so the refusal below is due to the
    // number.
    ASSERT_NO_FATAL_FAILURE(logIn(QString::fromLatin1(kMobile), QStringLiteral("123456")));
    ASSERT_TRUE(waitUntil([&] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
    EXPECT_EQ(ProgressOverlay::text(), "用户名或密码错误");
    EXPECT_FALSE(UserAction::isLogin());
}

TEST_F(AccountEndToEnd, AResubmittedProfileIsNotVettedUntilVet)
{
    // The driver starts with status 1; without that, the 0 expected after the submission would
    // prove nothing.
    ASSERT_EQ(sample.driverRecord(QString::fromLatin1(kMobile)).value("status").toInt(), 1);
    auto menu = openMenu();
    ASSERT_TRUE(menu);
    tap(menu->btnAuthProfile());
    auto profile = waitForTop<AuthVC>();
    ASSERT_TRUE(profile);
    auto &images = static_cast<FakeImageSource &>(*Platform::get().images);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        tap(profile->photoView(i));
        ActionSheet *sheet = nullptr;
        // The sheet is looked up by object name in the window, and the assignment in the condition
        // keeps it for the loop below.
        ASSERT_TRUE(waitUntil([&] { return (sheet = window()->findChild<ActionSheet *>("ActionSheet")) != nullptr; }));
        for (int b = 0; b < sheet->numberOfButtons(); ++b) {
            // The album button is found by its title, so the test doesn't depend on the order of
            // the sheet's buttons.
            if (sheet->buttonTitle(b) == "相册")
                QTest::mouseClick(sheet->button(b), Qt::LeftButton);
        }
        // One request per photo: after the first tap, with i = 0, the source must have seen 1.
        ASSERT_TRUE(waitUntil([&] { return images.requests.size() == size_t(i + 1); }));
        // The old sheet must be gone before the next pass, whose search would otherwise find it at
        // once.
        ASSERT_TRUE(waitUntil([&] { return !window()->findChild<ActionSheet *>("ActionSheet"); }));
        QImage picture(320, 200, QImage::Format_RGB32);
        // Hues 0, 60, 120 and 180 give the four photos different colours.
        picture.fill(QColor::fromHsv(60 * i, 200, 200));
        images.choose({picture, ImageOrientation::Up});
        // Waits until the chosen picture has reached its own slot before moving on to the next.
        ASSERT_TRUE(waitUntil([&] { return !profile->photo(i).isNull(); }));
    }
    // Just the digits are typed; the record checked below has "豫A" in front of them, which the
    // screen supplies.
    type(profile->cellCarNo()->findChild<QLineEdit *>(QStringLiteral("tfCarNo")), QStringLiteral("54321"));
    tap(profile->btnCommit());
    ASSERT_NO_FATAL_FAILURE(confirmBox(QStringLiteral("上传成功")));
    EXPECT_EQ(waitForTop<MenuVC>(), menu);
    const QJsonObject stored = sample.driverRecord(QString::fromLatin1(kMobile));
    EXPECT_EQ(stored.value("car_no").toString(), "豫A54321");
    // The default of -1 keeps a missing status from passing as 0.
    EXPECT_EQ(stored.value("status").toInt(-1), 0) << "not vetted";
    EXPECT_EQ(UserAction::currUser()->car_no, "豫A54321");
    profile.reset();
    menu.reset();

    // Vetting changes the service's record. The program is then restarted so that its user data
    // comes from a new login: status 1, with the car number submitted earlier.
    ASSERT_TRUE(registration.vet(QString::fromLatin1(kMobile)));
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(waitUntil([&] { return UserAction::isLogin(); }));
    EXPECT_EQ(UserAction::currUser()->status, 1);
    EXPECT_EQ(UserAction::currUser()->car_no, "豫A54321");
}
