#pragma once

#include "app/AppDelegate.h"
#include "platform/ui/ProgressOverlay.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "session/UserAction.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/LaunchedAppTest.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>
#include <vector>

namespace vantro::test {

// The program as launched, against the in-process stand-in with the sample service
// on it. The login is opened the way the home screen's bar buttons open it: through
// the login check.
class LoginScreen : public LaunchedAppTest<> {
protected:
    static constexpr const char *kMobile = "13800138000";    // the sample driver
    static constexpr const char *kPassword = "123456";

    void SetUp() override
    {
        LaunchedAppTest::SetUp();
        sample.install(service());
        // The home screen's banner: refused, so that its reply only closes the overlay.
        service().reply("sys/getAd.shtml", sandbox::Reply::json(R"({"success":false})"));
        Platform::get().appState = std::make_shared<FakeAppState>();
        Platform::get().map = std::make_shared<FakeMapClient>();
        finishLaunching();
        app = delegate.get();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        // The launch's own request has had its answer before the test's overlays come.
        ASSERT_TRUE(waitUntil([this] {
            return !service().requestsTo(QStringLiteral("sys/getAd.shtml")).empty()
                && ProgressOverlay::mode() == ProgressOverlay::Mode::Hidden;
        }));
        settle();
    }

    void TearDown() override
    {
        login.reset();
        app = nullptr;
        LaunchedAppTest::TearDown();
    }

    // Runs the login check with a continuation that counts its runs; answers the
    // login screen it presented, or null.
    std::shared_ptr<LoginMainVC> openLogin()
    {
        UserAction::loginIfNeedWhenSucceed([this] { ++continued; });
        settle();
        login = presentedLogin();
        return login;
    }

    QLineEdit *field(const char *name) const { return login->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    using LaunchedAppTest::type;
    void type(const char *name, const QString &text) { type(field(name), text); }

    using LaunchedAppTest::tap;
    void tap(const char *name) { tap(login->findChild<QWidget *>(QString::fromLatin1(name))); }

    void logInAs(const QString &mobile, const QString &password)
    {
        type("tfAccount", mobile);
        type("tfPassword", password);
        tap("btnLogin");
    }

    std::vector<sandbox::RecordedRequest> loginRequests() const { return service().requestsTo(QStringLiteral("usr/login.shtml")); }

    sandbox::SampleService sample;
    AppDelegate *app = nullptr;     // the launched delegate
    std::shared_ptr<LoginMainVC> login;
    int continued = 0;
};

} // namespace vantro::test
