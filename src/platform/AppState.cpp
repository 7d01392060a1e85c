/*
 * Passes opened URLs and state changes on to the handlers the shell installed.
 */
#include "platform/AppState.h"

namespace vantro {

bool AppState::openUrl(const QString &urlText, const QString &sourceApplication)
{
    // A copy: the handler may install another one while it runs.
    const OpenUrlHandler handler = m_openUrl;
    return handler ? handler(urlText, sourceApplication) : false;
}

bool AppState::openUrl(const QUrl &url, const QString &sourceApplication)
{
    return openUrl(url.toString(QUrl::FullyEncoded), sourceApplication);
}

void AppState::changeState(State state)
{
    const State before = m_state;
    if (state == before)
        return;
    // Stored before any handler runs, so a handler that asks sees the new state. Going from Active
    // to Background runs the resign handler, then the background one; repeating a state runs none.
    m_state = state;
    const auto run = [](const EventHandler &handler) {
        if (const EventHandler copy = handler)
            copy();
    };
    if (before == State::Active)
        run(m_willResignActive);
    if (state == State::Background)
        run(m_didEnterBackground);
    if (state == State::Active)
        run(m_didBecomeActive);
}

} // namespace vantro
