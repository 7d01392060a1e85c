#pragma once

#include "driver_centre/DriverCentreTest.h"
#include "platform/ui/ProgressOverlay.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"

#include <atomic>
#include <chrono>
#include <map>

namespace vantro::test {

// The account screens pushed over a first screen and a stand-in "personal centre",
// against scripted replies that a test may hold back, with the driver logged in and
// his login saved on the device.
class AccountScreensTest : public DriverCentreTest {
protected:
    void SetUp() override
    {
        DriverCentreTest::SetUp();
        logIn();
        prefs().setValue("Username", "13800138000");
        prefs().setValue("AutoLogin", true);
        credentials().setPassword("123456");
        menu = push(std::make_shared<ViewController>());
    }

    void TearDown() override
    {
        held = false;
        DriverCentreTest::TearDown();
    }

    // Answers the path with the reply, or, while held, once it is let go.
    void script(const QString &path, sandbox::Reply reply)
    {
        service().handle(path, [this, reply](const sandbox::RecordedRequest &) {
            while (held && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return reply;
        });
    }

    std::vector<sandbox::RecordedRequest> sent(const QString &path) const { return service().requestsTo(path); }

    QString overlayError() const
    {
        return ProgressOverlay::mode() == ProgressOverlay::Mode::Error ? ProgressOverlay::text() : QString();
    }
    QString overlaySuccess() const
    {
        return ProgressOverlay::mode() == ProgressOverlay::Mode::Success ? ProgressOverlay::text() : QString();
    }

    // The first screen of the stack presented last over the window, when it is a login.
    std::shared_ptr<LoginMainVC> presentedLogin() const
    {
        const auto presented = window->presentedViewControllers();
        if (presented.empty())
            return nullptr;
        const auto stack = std::dynamic_pointer_cast<NavigationController>(presented.back());
        return stack ? std::dynamic_pointer_cast<LoginMainVC>(stack->viewControllers().front()) : nullptr;
    }

    static sandbox::Reply refused(const char *msg)
    {
        return sandbox::Reply::json(QStringLiteral(R"({"success":false,"msg":"%1"})").arg(QString::fromUtf8(msg)).toUtf8());
    }

    std::shared_ptr<ViewController> menu;
    std::atomic<bool> held{false};
};

} // namespace vantro::test
