/*
 * Carries a payment fake's answer back to the application, at once or through the platform's
 * clock.
 */
#include "support/PayAppReturn.h"

#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <memory>

namespace vantro::test {

bool PayAppReturn::openUrl(const QUrl &url, int delayMs) const
{
    const auto open = [url, source = m_sourceApplication] {
        // Looked up when the URL goes out, so a delayed one reaches the application object
        // registered by then; with none the answer is false.
        const std::shared_ptr<AppState> app = Platform::get().appState;
        return app && app->openUrl(url, source);
    };
    if (delayMs <= 0)
        return open();
    later(delayMs, open);
    return false;
}

void PayAppReturn::later(int delayMs, std::function<void()> fn) const
{
    const std::shared_ptr<Clock> clock = Platform::get().clock;
    // Without a clock there is nothing to wait on, so fn runs at once.
    if (delayMs <= 0 || !clock) {
        fn();
        return;
    }
    clock->singleShot(delayMs, &m_context, std::move(fn));
}

} // namespace vantro::test
