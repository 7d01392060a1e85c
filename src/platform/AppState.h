#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace vantro {

// The program's own URL scheme (its identifier): the payment apps return through it.
inline const QString kAppUrlScheme = QStringLiteral("com.kelmar.vantro");

// The application object's side of the platform: whether the application is in the
// foreground, its badge number, background running time, and the events through
// which the shell hears of activation, resignation, the background and URLs opened
// by other applications. Main thread only.
//
// The shell installs its handlers once at launch; each setter replaces the handler
// before it and an empty one removes it.
class AppState {
public:
    enum class State { Active, Inactive, Background };

    // urlText is the URL as the other application wrote it: the shell tells hosts
    // apart by their exact letters, which a parsed QUrl no longer has (it writes
    // hosts in lower case). sourceApplication is empty when the opener is not known.
    using OpenUrlHandler = std::function<bool(const QString &urlText, const QString &sourceApplication)>;
    using EventHandler = std::function<void()>;
    using BackgroundTaskId = int;
    static constexpr BackgroundTaskId kInvalidBackgroundTask = 0;

    virtual ~AppState() = default;

    State applicationState() const { return m_state; }
    bool isActive() const { return m_state == State::Active; }

    // A number shown on the application's icon; 0 shows none.
    virtual int applicationIconBadgeNumber() const { return m_badge; }
    virtual void setApplicationIconBadgeNumber(int number) { m_badge = number; }

    // The idle timer off keeps the device's screen lit.
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    virtual void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

    // Asks for running time in the background; the expiration handler runs when the
    // time is up. Answers the task to end, never kInvalidBackgroundTask.
    virtual BackgroundTaskId beginBackgroundTask(EventHandler expirationHandler) = 0;
    virtual void endBackgroundTask(BackgroundTaskId task) = 0;

    void setOpenUrlHandler(OpenUrlHandler handler) { m_openUrl = std::move(handler); }
    void setDidBecomeActiveHandler(EventHandler handler) { m_didBecomeActive = std::move(handler); }
    void setWillResignActiveHandler(EventHandler handler) { m_willResignActive = std::move(handler); }
    void setDidEnterBackgroundHandler(EventHandler handler) { m_didEnterBackground = std::move(handler); }

    // Another application opens a URL of ours (the payment apps' returns): runs the
    // shell's open-URL event at once and answers what it answers; false without one.
    bool openUrl(const QString &urlText, const QString &sourceApplication);
    // The same for a URL already parsed, whose host is lower case by now.
    bool openUrl(const QUrl &url, const QString &sourceApplication);

protected:
    // Moves to the state and runs the events of the way there, in the platform's
    // order: resigned (leaving Active), entered the background (reaching
    // Background), became active (reaching Active).
    void changeState(State state);

private:
    State m_state = State::Inactive;
    int m_badge = 0;
    bool m_idleTimerDisabled = false;
    OpenUrlHandler m_openUrl;
    EventHandler m_didBecomeActive;
    EventHandler m_willResignActive;
    EventHandler m_didEnterBackground;
};

} // namespace vantro
