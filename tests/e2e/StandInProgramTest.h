#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/linux/SsePushClient.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/LaunchedAppTest.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vantro::test {

// The program as it runs on this machine, against the test's own stand-in in this
// process with the sample service and the push service, and the real push client;
// fakes only for the map, the application object, the sound, the payment apps and
// the secret store. Each test takes the steps in the order it needs; the tear-down
// ends the program and its push client before the stand-in that streams to it.
class StandInProgramTest : public LaunchedAppTest<PlatformTest> {
protected:
    void TearDown() override
    {
        closeApp();
        Platform::get().push.reset();
        client.reset();
        standIn.stop();
        UserAction::instance().setUserLoginInfo(nullptr);
        console.reset();
        LaunchedAppTest::TearDown();
    }

    // The sample service's and the push service's routes, then the test's own
    // (mountMore), before the stand-in starts; the program then goes to it.
    void startStandIn(const std::function<void()> &mountMore = {})
    {
        sample.install(standIn);
        pushService.mount(standIn);
        if (mountMore)
            mountMore();
        ASSERT_TRUE(standIn.start()) << "no free loopback port";
        AppSettings &settings = AppSettings::current();
        settings.ServerBaseURL = standIn.serviceUrl();
        settings.PushServiceURL = standIn.baseUrl() + QStringLiteral("push/");
    }

    // The services of installServices(), the application in the foreground and the
    // map's fake.
    void installProgramServices()
    {
        installServices();
        Platform &platform = Platform::get();
        appState->setState(AppState::State::Active);
        platform.appState = appState;
        platform.map = std::make_shared<FakeMapClient>();
    }

    // The login presented by a login check: typed and tapped.
    void logIn(const QString &mobile, const QString &password)
    {
        ASSERT_TRUE(waitUntil([&] { return presentedLogin() && settled(); }));
        const std::shared_ptr<LoginMainVC> login = presentedLogin();
        type(login->findChild<QLineEdit *>(QStringLiteral("tfAccount")), mobile);
        type(login->findChild<QLineEdit *>(QStringLiteral("tfPassword")), password);
        tap(login->findChild<QWidget *>(QStringLiteral("btnLogin")));
    }

    // The login check presents the login; the driver types and taps; waits until the
    // check went on and the window has settled.
    void logInByTheLoginScreen(const QString &mobile, const QString &password)
    {
        int continued = 0;
        UserAction::loginIfNeedWhenSucceed([&] { ++continued; });
        ASSERT_NO_FATAL_FAILURE(logIn(mobile, password));
        ASSERT_TRUE(waitUntil([&] { return continued == 1 && settled(); }));
    }

    // The top of the root stack, and the wait until it is a Screen and the window has settled.
    std::shared_ptr<ViewController> top() const { return delegate->ncRoot()->topViewController(); }
    template <class Screen>
    std::shared_ptr<Screen> waitForTop()
    {
        std::shared_ptr<Screen> screen;
        EXPECT_TRUE(waitUntil([&] { return settled() && (screen = std::dynamic_pointer_cast<Screen>(top())); }));
        return screen;
    }

    void tapBack()
    {
        tap(top()->view()->window()->findChild<QWidget *>(QStringLiteral("bt_back")));
        settle();
    }

    // A new push client, as a fresh process has.
    void installPushClient() { Platform::get().push = client = std::make_shared<SsePushClient>(); }

    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService pushService;
    std::unique_ptr<ConsoleCapture> console;     // for the tests that collect the console notes
    std::shared_ptr<FakeAppState> appState = std::make_shared<FakeAppState>();
    std::shared_ptr<SsePushClient> client;
};

} // namespace vantro::test
