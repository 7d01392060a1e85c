#pragma once

#include "app/AppDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "session/UserAction.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vantro::test {

// The program as launched (the window, the root stack with the home screen), against
// the in-process stand-in with the sample service on it; slides off. The login is
// opened the way the home screen's bar buttons open it: through the login check.
class LoginScreen : public StandInFixture {
protected:
    static constexpr const char *kMobile = "13800138000";    // the sample driver
    static constexpr const char *kPassword = "123456";

    void SetUp() override
    {
        StandInFixture::SetUp();
        ViewController::setAnimationsEnabled(false);
        sample.install(service());
        app = std::make_unique<AppDelegate>();
        app->application_didFinishLaunchingWithOptions({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    void TearDown() override
    {
        ProgressOverlay::dismiss();
        login.reset();
        app.reset();
        ViewController::setAnimationsEnabled(true);
        StandInFixture::TearDown();
    }

    Window *window() const { return app->window(); }

    // Runs the login check with a continuation that counts its runs; answers the
    // login screen it presented, or null.
    std::shared_ptr<LoginMainVC> openLogin()
    {
        UserAction::loginIfNeedWhenSucceed([this] { ++continued; });
        settle();
        login = presentedLogin();
        return login;
    }

    // The first screen of the stack presented over the window, when it is a login.
    std::shared_ptr<LoginMainVC> presentedLogin() const
    {
        const auto presented = window()->presentedViewControllers();
        if (presented.empty())
            return nullptr;
        const auto stack = std::dynamic_pointer_cast<NavigationController>(presented.back());
        return stack ? std::dynamic_pointer_cast<LoginMainVC>(stack->viewControllers().front()) : nullptr;
    }

    void settle()
    {
        ASSERT_TRUE(waitUntil([this] { return !busy(); }));
    }

    bool busy() const
    {
        if (window()->isInTransition())
            return true;
        std::vector<std::shared_ptr<ViewController>> shown = window()->presentedViewControllers();
        shown.push_back(window()->rootViewController());
        for (const auto &vc : shown) {
            if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->isInTransition())
                return true;
        }
        return false;
    }

    QLineEdit *field(const char *name) const { return login->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Clicks through the window system, so that they land on whatever the window shows
    // at that point.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window(), widget->rect().center()));
    }
    void tap(const char *name) { tap(login->findChild<QWidget *>(QString::fromLatin1(name))); }

    void logInAs(const QString &mobile, const QString &password)
    {
        type("tfAccount", mobile);
        type("tfPassword", password);
        tap("btnLogin");
    }

    std::vector<sandbox::RecordedRequest> loginRequests() const { return service().requestsTo(QStringLiteral("usr/login.shtml")); }

    sandbox::SampleService sample;
    std::unique_ptr<AppDelegate> app;
    std::shared_ptr<LoginMainVC> login;
    int continued = 0;
};

} // namespace vantro::test
