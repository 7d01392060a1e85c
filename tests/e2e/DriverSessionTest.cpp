#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "orders/BaiduMapUtil.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/SqliteSystemNoteStore.h"
#include "platform/linux/SsePushClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "session/MyMusicPlayer.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/FakeAlipayClient.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeWechatClient.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/PlatformTest.h"
#include "support/TempFilePaths.h"
#include "support/TestApp.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"
#include "wallet/WechatPayutil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace vantro;
using namespace vantro::test;

namespace {

// The program as it runs on this machine, against the stand-in's sample service and
// push service in this process, with the real push client; fakes only for the map,
// the sound, the application object, the payment apps and the secret store.
class DriverSession : public PlatformTest {
protected:
    static constexpr const char *kMobile = "13800138000";     // the sample driver
    static constexpr const char *kPassword = "123456";

    void SetUp() override
    {
        PlatformTest::SetUp();
        console = std::make_unique<ConsoleCapture>();
        sample.install(standIn);
        pushService.mount(standIn);
        ASSERT_TRUE(standIn.start()) << "no free loopback port";
        AppSettings &settings = AppSettings::current();
        settings.ServerBaseURL = standIn.serviceUrl();
        settings.PushServiceURL = standIn.baseUrl() + QStringLiteral("push/");
        settings.PushAppKey = QStringLiteral("e2e-app-key");

        Platform &platform = Platform::get();
        appState->setState(AppState::State::Active);
        platform.appState = appState;
        platform.map = std::make_shared<FakeMapClient>();
        platform.sound = sound;
        platform.alipay = std::make_shared<FakeAlipayClient>();
        platform.wechat = std::make_shared<FakeWechatClient>();
        platform.notes = notes = std::make_shared<SqliteSystemNoteStore>(paths().libraryDir());
        platform.push = client = std::make_shared<SsePushClient>();
        platform.notifications->addObserver(&observer, QStringLiteral("kNoteSystemNote"),
                                            [this](const QVariantMap &) { ++systemNotesPosted; });
        UserAction::instance().setUserLoginInfo(nullptr);
        BaiduMapUtil::resetInstance();
        ViewController::setAnimationsEnabled(false);

        WechatPayutil::registerAtLoad();
        delegate = std::make_unique<AppDelegate>();
        ASSERT_TRUE(delegate->application_didFinishLaunchingWithOptions({}));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    void TearDown() override
    {
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        delegate.reset();
        Platform::get().push.reset();
        client.reset();
        standIn.stop();
        UserAction::instance().setUserLoginInfo(nullptr);
        BaiduMapUtil::resetInstance();
        MyMusicPlayer::reset();
        Platform::get().notes.reset();
        notes.reset();
        ViewController::setAnimationsEnabled(true);
        console.reset();
        PlatformTest::TearDown();
    }

    Window *window() const { return delegate->window(); }

    bool settled() const
    {
        if (window()->isInTransition() || delegate->ncRoot()->isInTransition())
            return false;
        for (const auto &vc : window()->presentedViewControllers()) {
            if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->isInTransition())
                return false;
        }
        return true;
    }

    std::shared_ptr<LoginMainVC> presentedLogin() const
    {
        const auto presented = window()->presentedViewControllers();
        if (presented.empty())
            return nullptr;
        const auto stack = std::dynamic_pointer_cast<NavigationController>(presented.back());
        return stack ? std::dynamic_pointer_cast<LoginMainVC>(stack->viewControllers().front()) : nullptr;
    }

    // Clicks through the window system, where the window shows the widget.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window(), widget->rect().center()));
    }

    void type(QLineEdit *edit, const QString &text)
    {
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Sends one notification of the sample kinds ("note", "relogin") to this device.
    void sendPush(const std::string &kind)
    {
        std::string error;
        const std::string json = sandbox::PushCommand::payload(kind, {}, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(pushService.send(client->registrationID().toStdString(), json));
    }

    size_t uploads() const { return standIn.requestsTo(QStringLiteral("usr/setEqNo.shtml")).size(); }

    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService pushService;
    std::unique_ptr<ConsoleCapture> console;
    std::shared_ptr<FakeAppState> appState = std::make_shared<FakeAppState>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    std::shared_ptr<SqliteSystemNoteStore> notes;
    std::shared_ptr<SsePushClient> client;
    std::unique_ptr<AppDelegate> delegate;
    QObject observer;
    int systemNotesPosted = 0;
};

TEST_F(DriverSession, LogsInGetsPushesAndIsLoggedOutByTheService)
{
    // The push client connects, and the device token goes round through the shell.
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    const QString rid = client->registrationID();
    ASSERT_FALSE(rid.isEmpty());
    ASSERT_TRUE(waitUntil([&] {
        const auto registrations = pushService.registrations();
        return registrations.size() == 1 && !registrations[0].deviceToken.empty();
    }));
    const auto registration = pushService.registrations().at(0);
    EXPECT_EQ(registration.appKey, "e2e-app-key");
    EXPECT_EQ(registration.channel, "AppStore");
    EXPECT_TRUE(registration.production);
    EXPECT_EQ(uploads(), 0u) << "nobody is logged in yet";

    // The login check presents the login; the driver types and taps.
    int continued = 0;
    UserAction::loginIfNeedWhenSucceed([&] { ++continued; });
    ASSERT_TRUE(waitUntil([&] { return presentedLogin() && settled(); }));
    const std::shared_ptr<LoginMainVC> login = presentedLogin();
    type(login->findChild<QLineEdit *>(QStringLiteral("tfAccount")), QString::fromLatin1(kMobile));
    type(login->findChild<QLineEdit *>(QStringLiteral("tfPassword")), QString::fromLatin1(kPassword));
    tap(login->findChild<QWidget *>(QStringLiteral("btnLogin")));
    ASSERT_TRUE(waitUntil([&] { return continued == 1 && settled(); }));
    EXPECT_TRUE(window()->presentedViewControllers().empty());
    ASSERT_TRUE(UserAction::isLogin());
    const QString token = UserAction::currUser()->token;
    EXPECT_EQ(sample.mobileOfToken(token), kMobile);

    // The push identifier reached the service with the driver's number.
    ASSERT_TRUE(waitUntil([&] { return sample.pushRegistrationOf(QString::fromLatin1(kMobile)) == rid; }));
    EXPECT_EQ(uploads(), 1u);

    // Each new connection of the push client sends it again.
    pushService.dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected() && clock().pendingSingleShots() > 0; }));
    clock().advance(SsePushClient::kFirstRetryMs);
    ASSERT_TRUE(waitUntil([&] { return uploads() == 2; }));
    EXPECT_EQ(client->registrationID(), rid);

    // A system note is stored for this driver.
    sendPush("note");
    ASSERT_TRUE(waitUntil([&] { return systemNotesPosted == 1; }));
    const QList<SystemNoteModel> stored = notes->notesFor(token);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].msg, QStringLiteral("系统通知：今晚22:00至24:00系统维护。"));
    EXPECT_TRUE(stored[0].isNew);
    EXPECT_EQ(sound->record().played, QStringList{"alert"}) << "in the foreground";

    // The service logs him out while he is a screen away from home.
    delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 2u);
    ASSERT_EQ(prefs().value(QStringLiteral("AutoLogin")).toBool(), true);
    ASSERT_EQ(credentials().password(), kPassword);
    sendPush("relogin");
    ASSERT_TRUE(waitUntil([&] { return QTAlertViewUtil::instance().isShowing() && settled(); }));
    EXPECT_EQ(QTAlertViewUtil::instance().alertView()->lbMessage()->text(),
              QStringLiteral("您的账号已在其他设备登录，请重新登录"));
    EXPECT_EQ(delegate->ncRoot()->viewControllers().size(), 1u);
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_FALSE(prefs().value(QStringLiteral("AutoLogin")).toBool());
    EXPECT_TRUE(credentials().password().isEmpty());
    EXPECT_EQ(credentials().removals(), 1);
    EXPECT_EQ(prefs().value(QStringLiteral("Username")).toString(), kMobile) << "the number stays";
}

} // namespace
