/*
 * Checks what the delegate sets up at launch, in which order, and what it takes down when it is
 * destroyed. The fakes write to one shared list, and several entries also note whether the window
 * is shown and has a root, so a single comparison covers both order and window state. Tests put
 * settings, identifiers or replies in place, launch, and then raise events through the handlers
 * the delegate installed or through the notification centre.
 */
#include "app/AppDelegate.h"
#include "platform/AppSettings.h"
#include "orders/MainVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sandbox/StandIn.h"
#include "shell/ShellFixture.h"
#include "support/ConsoleCapture.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace vantro;
using namespace vantro::test;

namespace {

class Launch : public ShellFixture {};

TEST_F(Launch, StartsTheMapThenTheWindowThenThePushClientThenTheRootStack)
{
    // Both keys must be in place before the launch, which reads them. Their distinct values show
    // in the records that each service got its own.
    AppSettings::current().MapAccessKey = QStringLiteral("MAP-KEY-1");
    AppSettings::current().PushAppKey = QStringLiteral("PUSH-KEY-1");
    const QVariantMap options{{QStringLiteral("origin"), QStringLiteral("tap")}};
    AppDelegate &app = launch(options);

    // Both push handlers are in place before anything starts. The map starts while there is no
    // window, and push setup still sees a window without a root, so the root stack comes last. The
    // 7 is the combined value of the three types checked by name below.
    EXPECT_EQ(*calls, (QStringList{
                          "push.tokenEvent",
                          "push.notificationEvent",
                          "map.start MAP-KEY-1 window=none root=none",
                          "observe kJPFNetworkDidLoginNotification window=shown root=none",
                          "push.register 7 window=shown root=none",
                          "push.setup window=shown root=none",
                      }));
    EXPECT_EQ(map->startedKeys(), QStringList{"MAP-KEY-1"});
    EXPECT_EQ(push->registeredTypes, PushClient::Badge | PushClient::Sound | PushClient::Alert);
    ASSERT_TRUE(push->setup.done);
    EXPECT_EQ(push->setup.launchOptions, options);
    EXPECT_EQ(push->setup.appKey, "PUSH-KEY-1");
    EXPECT_EQ(push->setup.channel, "AppStore");
    EXPECT_TRUE(push->setup.apsForProduction);
    EXPECT_TRUE(push->setup.advertisingIdentifier.isEmpty());

    ASSERT_TRUE(app.window());
    EXPECT_EQ(Window::main(), app.window());
    EXPECT_TRUE(app.window()->isVisible());
    ASSERT_TRUE(app.ncRoot());
    EXPECT_EQ(app.window()->rootViewController(), app.ncRoot());
    // Guards front() below, which is undefined on an empty vector.
    ASSERT_EQ(app.ncRoot()->viewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainVC>(app.ncRoot()->viewControllers().front()));

    // The launch runs once.
    calls->clear();
    EXPECT_FALSE(app.application_didFinishLaunchingWithOptions(options));
    EXPECT_TRUE(calls->isEmpty());
}

TEST_F(Launch, TheDelegateTakesItsEventsAlongWhenItGoes)
{
    launch();
    calls->clear();
    delegate.reset();
    EXPECT_TRUE(calls->contains("push.tokenEvent removed"));
    EXPECT_TRUE(calls->contains("push.notificationEvent removed"));
    EXPECT_FALSE(push->remoteNotificationHandler);
    // While the delegate lives, a URL with an unknown host is answered true, so false shows that
    // nobody is listening any more.
    EXPECT_FALSE(appState->openUrl(QStringLiteral("com.kelmar.vantro://other/"), QStringLiteral("x")));
    appState->setState(AppState::State::Active);
    // Activation normally sets the badge to 0; an empty list shows that the state change reached
    // no one.
    EXPECT_TRUE(appState->badgeNumbers.isEmpty());
    centre->post(kJPFNetworkDidLoginNotification);     // no observer left to run
}

TEST_F(Launch, ThePushClientsLoginSendsItsIdentifierWhileADriverIsLoggedIn)
{
    service().reply(QStringLiteral("usr/setEqNo.shtml"), sandbox::Reply::success());
    // Present from the start, so at the first post the login is the only thing missing.
    push->setRegistrationID(QStringLiteral("RID-77"));
    launch();

    centre->post(kJPFNetworkDidLoginNotification);     // logged out: nothing to send
    logIn(QStringLiteral("T-SHELL"), QStringLiteral("13900139000"));
    centre->post(kJPFNetworkDidLoginNotification);
    ASSERT_TRUE(waitUntil([&] { return console().contains(QStringLiteral("上传TOKEN完成")); }));

    // Had the first login sent anything, it would have arrived first.
    const auto requests = service().requestsTo(QStringLiteral("usr/setEqNo.shtml"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].query, "mobile=13900139000&no=RID-77&token=T-SHELL&type=1");
}

TEST_F(Launch, TheDeviceTokenGoesBackToThePushClient)
{
    launch();
    ASSERT_TRUE(push->deviceTokenHandler);
    // The token starts with a zero byte and contains 0xff, so any detour through a C string or
    // text would damage it and fail the comparison.
    const QByteArray token = QByteArray::fromHex("00ff10ab");
    push->deviceTokenHandler(token);
    EXPECT_EQ(push->deviceToken, token);
}

} // namespace
