#include "StandInProgramTest.h"

#include "app/AppDelegate.h"
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "platform/linux/SsePushClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/FakeSoundPlayer.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/TestApp.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QObject>
#include <QTest>

using namespace vantro;
using namespace vantro::test;

namespace {

// The program against the stand-in's sample service and push service, launched with
// nobody logged in.
class DriverSession : public StandInProgramTest {
protected:
    static constexpr const char *kMobile = "13800138000";     // the sample driver
    static constexpr const char *kPassword = "123456";

    void SetUp() override
    {
        StandInProgramTest::SetUp();
        console = std::make_unique<ConsoleCapture>();
        ASSERT_NO_FATAL_FAILURE(startStandIn());
        // Set before installPushClient, because the registration that the push service receives is
        // expected to carry this key.
        AppSettings::current().PushAppKey = QStringLiteral("e2e-app-key");

        installProgramServices();
        installPushClient();
        Platform::get().notifications->addObserver(&observer, QStringLiteral("kNoteSystemNote"),
                                                   [this](const QVariantMap &) { ++systemNotesPosted; });
        // The user is held by a single shared object, so it is cleared before the launch in case
        // something has set it earlier in the process.
        UserAction::instance().setUserLoginInfo(nullptr);

        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    // Sends one notification of the sample kinds ("note", "relogin") to this device.
    void sendPush(const std::string &kind)
    {
        // The payload call reports a problem through error, so that is checked before anything is
        // sent.
        std::string error;
        const std::string json = sandbox::PushCommand::payload(kind, {}, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(pushService.send(client->registrationID().toStdString(), json));
    }

    size_t uploads() const { return standIn.requestsTo(QStringLiteral("usr/setEqNo.shtml")).size(); }

    QObject observer;
    int systemNotesPosted = 0;
};

TEST_F(DriverSession, LogsInGetsPushesAndIsLoggedOutByTheService)
{
    // The push client connects, and the device token goes round through the shell.
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    const QString rid = client->registrationID();
    ASSERT_FALSE(rid.isEmpty());
    // A registration can be there before its device token is, so both are awaited; the token has
    // to travel through the shell first.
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
    ASSERT_NO_FATAL_FAILURE(logInByTheLoginScreen(QString::fromLatin1(kMobile), QString::fromLatin1(kPassword)));
    EXPECT_TRUE(window()->presentedViewControllers().empty());
    ASSERT_TRUE(UserAction::isLogin());
    const QString token = UserAction::currUser()->token;
    EXPECT_EQ(sample.mobileOfToken(token), kMobile);

    // The push identifier reached the service with the driver's number.
    ASSERT_TRUE(waitUntil([&] { return sample.pushRegistrationOf(QString::fromLatin1(kMobile)) == rid; }));
    EXPECT_EQ(uploads(), 1u);

    // Each new connection of the push client sends it again.
    pushService.dropConnections();
    // Both conditions matter. Until the client has noticed the drop and set its retry timer,
    // advancing the manual clock would fire nothing and the second upload would not come.
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected() && clock().pendingSingleShots() > 0; }));
    clock().advance(1000);
    ASSERT_TRUE(waitUntil([&] { return uploads() == 2; }));
    EXPECT_EQ(client->registrationID(), rid);

    // A system note is stored for this driver.
    sendPush("note");
    ASSERT_TRUE(waitUntil([&] { return systemNotesPosted == 1; }));
    const QList<SystemNoteModel> stored = notes->notesFor(token);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].msg, QStringLiteral("系统通知：今晚22:00至24:00系统维护。"));
    EXPECT_TRUE(stored[0].isNew);
    // The whole list is compared, so a second sound would fail the test as well as a missing one.
    EXPECT_EQ(sound->record().played, QStringList{"alert"}) << "in the foreground";

    // The service logs him out while he is a screen away from home.
    delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 2u);
    // The automatic login and the password are confirmed here first. Without that, finding them
    // gone after the push would prove nothing.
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
    // An empty password alone could come from an overwrite; the count shows one real removal.
    EXPECT_EQ(credentials().removals(), 1);
    EXPECT_EQ(prefs().value(QStringLiteral("Username")).toString(), kMobile) << "the number stays";
}

} // namespace
