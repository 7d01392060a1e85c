#pragma once

#include "HeldRepliesTest.h"
#include "platform/ui/ProgressOverlay.h"
#include "sandbox/StandIn.h"
#include "session/LoginMainVC.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"

#include <map>

namespace vantro::test {

// The account screens pushed over a first screen and a stand-in "personal centre",
// against scripted replies that a test may hold back, with the driver logged in and
// his login saved on the device.
class AccountScreensTest : public HeldRepliesTest {
protected:
    void SetUp() override
    {
        HeldRepliesTest::SetUp();
        logIn();
        prefs().setValue("Username", "13800138000");
        prefs().setValue("AutoLogin", true);
        credentials().setPassword("123456");
        menu = push(std::make_shared<ViewController>());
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
};

} // namespace vantro::test
