#pragma once

#include "platform/AppState.h"
#include "platform/PushClient.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace vantro {

class AppUpdateChecker;
class NavigationController;
class NotificationCenter;
class Window;

// The application delegate: one for the whole run, made by main(). It holds the
// application's one window and its root navigation stack, whose first screen is the
// home screen; both are set by the launch and never replaced:
//     AppDelegate::instance()->ncRoot()->popToRootViewControllerAnimated(true);
//     AppDelegate::instance()->window()->topLayer();
// The launch also installs the delegate's answers to the platform's events (the push
// client's and the application object's); they are removed again when it goes.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // How long the keep-alive loop sleeps between its notes.
    static constexpr int kKeepAliveStepMs = 2000;

    AppDelegate();
    ~AppDelegate() override;

    // The delegate of the run, or null before main() made it and after it went.
    static AppDelegate *instance();

    // Makes Noto Sans CJK the application's font (the system font of the screens), so
    // that Latin and Chinese text share one set of metrics; once the application
    // object exists, before the first screen.
    static void installSystemFont();

    // Null before the launch.
    Window *window() const { return m_window.get(); }
    std::shared_ptr<NavigationController> ncRoot() const { return m_ncRoot; }

    // The launch: the map engine, the window made visible, the push client's
    // logged-in notification observed, remote notifications asked for, the push
    // client set up, then the root stack with the home screen as the window's root.
    // Runs once; later calls do nothing and answer false.
    bool application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions);

    // The push client has logged in to its service: its identifier goes to the service.
    void didRegisterJPUSH();

    void application_didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    // The form that platforms without the completion callback use.
    void application_didReceiveRemoteNotification(const QVariantMap &userInfo);
    void application_didReceiveRemoteNotification_fetchCompletionHandler(
        const QVariantMap &userInfo, const PushClient::FetchCompletion &completionHandler);

    // A URL opened without word of who opened it: nothing is done with it.
    bool application_handleOpenURL(const QUrl &url);
    // A URL opened by another application (a payment app's return), given as that
    // application wrote it: the host, compared letter for letter, picks the wrapper.
    bool application_openURL_sourceApplication_annotation(const QString &url, const QString &sourceApplication,
                                                          const QVariant &annotation = {});

    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();

    // Tells the keep-alive loop to end and waits until it has; at quit.
    void stopKeepAliveLoop();
    // Whether the keep-alive loop's thread still runs.
    bool isKeepAliveLoopRunning() const;

    // The store version check that each activation runs.
    AppUpdateChecker *updateChecker() const { return m_updateChecker; }

private:
    void makeWindow();
    void makeRootStack();
    void installEvents(const QVariantMap &launchOptions);
    void removeEvents();
    void keepAliveLoop();
    void endBackgroundTask(AppState::BackgroundTaskId task);

    std::unique_ptr<Window> m_window;
    std::shared_ptr<NavigationController> m_ncRoot;
    AppUpdateChecker *m_updateChecker;

    // Those whose events are ours, so that only ours are removed.
    std::weak_ptr<PushClient> m_push;
    std::weak_ptr<AppState> m_appState;
    std::weak_ptr<NotificationCenter> m_notifications;
    AppState::BackgroundTaskId m_backgroundTask = AppState::kInvalidBackgroundTask;

    // The keep-alive loop: the main thread writes the flag, the loop reads it; the
    // condition variable cuts a sleep short when the flag is set.
    std::atomic<bool> shouldStopBg{true};
    std::mutex m_keepAliveMutex;
    std::condition_variable m_keepAliveWake;
    std::thread m_keepAliveThread;
    std::atomic<bool> m_keepAliveRunning{false};
};

} // namespace vantro
