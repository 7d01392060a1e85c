/*
 * Starts the application, routes platform events and keeps a background loop while the application
 * is not in front. Launch installs the event handlers, builds the window, sets up push and then
 * creates the navigation stack. Later events arrive through those handlers: push payloads go to
 * JPushHandler, and payment URLs go to the Alipay or WeChat helper by host. Entering the
 * background takes a background task and starts the loop thread; becoming active, or destruction,
 * stops both. The thread uses the delegate directly, so it must be joined before the delegate
 * goes.
 */
#include "app/AppDelegate.h"

#include "platform/AppSettings.h"
#include "app/AppUpdateChecker.h"
#include "net/LogMessage.h"
#include "orders/BaiduMapUtil.h"
#include "orders/MainVC.h"
#include "platform/Console.h"
#include "platform/CredentialStore.h"
#include "platform/MapClient.h"
#include "platform/NotificationCenter.h"
#include "platform/FilePaths.h"
#include "platform/Platform.h"
#include "platform/WechatClient.h"
#include "platform/ui/AlertController.h"     // AppUpdateChecker.h needs it whole
#include "platform/ui/FirstFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "session/JPushHandler.h"
#include "session/UserAction.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <QApplication>
#include <QFont>
#include <QJsonDocument>
#include <QPointer>

#include <chrono>

namespace vantro {

namespace {

AppDelegate *g_instance = nullptr;

// ASCII only, as URL schemes are; QChar's own letter test would also admit letters of other
// scripts.
bool isSchemeCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'-' || c == u'.';
}

// The host as the URL's text has it, letters unchanged ("Pay" stays "Pay"); empty
// when the URL has no authority.
QString hostOf(const QString &url)
{
    const qsizetype colon = url.indexOf(u':');
    // Refuses a URL with no colon (-1), with an empty scheme (0), or with a scheme such as "9ab"
    // that does not start with a letter.
    if (colon <= 0 || !url[0].isLetter())
        return {};
    // Starts at 0 on purpose: isLetter above accepts non-ASCII letters, and this loop turns them
    // away.
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(url[i]))
            return {};
    }
    // Taking at most two characters keeps first() within its range when little follows the colon:
    // "a:" gives an empty view, which is not "//".
    if (QStringView(url).sliced(colon + 1).first(std::min<qsizetype>(2, url.size() - colon - 1)) != u"//")
        return {};
    const qsizetype start = colon + 3;
    qsizetype end = start;
    while (end < url.size() && url[end] != u'/' && url[end] != u'?' && url[end] != u'#')
        ++end;
    QStringView authority = QStringView(url).sliced(start, end - start);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    // A bracketed host has colons of its own, so it is settled before the port is cut: "[a:b]:80"
    // gives "[a:b]". Without a closing bracket there is no host.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? QString() : authority.first(close + 1).toString();
    }
    if (const qsizetype port = authority.lastIndexOf(u':'); port >= 0)
        authority = authority.first(port);
    return authority.toString();
}

QString describe(const QVariantMap &payload)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(payload).toJson(QJsonDocument::Compact));
}

} // namespace

AppDelegate::AppDelegate() : m_updateChecker(new AppUpdateChecker(this))
{
    // Qt compiles this assertion out of release builds, where a second delegate would simply take
    // over g_instance.
    Q_ASSERT_X(!g_instance, "AppDelegate", "one application delegate at a time");
    g_instance = this;
}

AppDelegate::~AppDelegate()
{
    // The loop thread is joined first, since it uses this object's members and destroying a
    // joinable std::thread ends the program. The handlers are removed before the window and the
    // navigation stack go, so no event finds them half torn down.
    stopKeepAliveLoop();
    endBackgroundTask(m_backgroundTask);
    removeEvents();
    m_window.reset();
    m_ncRoot.reset();
    // Leaves the pointer alone if another delegate has replaced this one.
    if (g_instance == this)
        g_instance = nullptr;
}

AppDelegate *AppDelegate::instance()
{
    return g_instance;
}

void AppDelegate::installSystemFont()
{
    QApplication::setFont(Fonts::applicationFont());
}

bool AppDelegate::application_didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    // The window marks a launch already done; a second call changes nothing and returns false.
    if (m_window)
        return false;
    Platform &platform = Platform::get();
    installEvents(launchOptions);
    // Photos of documents left by a run that ended mid-upload.
    platform.paths->emptyTemporaryDir();

    BaiduMapUtil::instance().startService();
    makeWindow();
    m_notifications = platform.notifications.shared();
    // Registered before the push client is set up, so that a login reported during setup is heard.
    // The callback holds a plain this, which is why removeEvents must run before the delegate is
    // gone.
    platform.notifications->addObserver(this, kJPFNetworkDidLoginNotification,
                                        [this](const QVariantMap &) { didRegisterJPUSH(); });
    platform.push->registerForRemoteNotificationTypes(PushClient::Badge | PushClient::Sound | PushClient::Alert);
    platform.push->setupWithOption(launchOptions, AppSettings::current().PushAppKey, QStringLiteral("AppStore"), true,
                                   QString());
    makeRootStack();
    // The secret store is read in the background from launch, once the first frame is up.
    FirstFrame::after(m_window.get(), this, [] { Platform::get().credentials->whenLoaded([] {}); });
    return true;
}

void AppDelegate::makeWindow()
{
    m_window = std::make_unique<Window>();
    m_window->setObjectName(QStringLiteral("window"));
    m_window->makeMain();
    m_window->makeKeyAndVisible();
}

void AppDelegate::makeRootStack()
{
    // Needs the window from makeWindow. The delegate keeps its own share of the navigation
    // controller.
    m_ncRoot = std::make_shared<NavigationController>(std::make_shared<MainVC>());
    m_window->setRootViewController(m_ncRoot);
}

// The platform's events reach the delegate from the start; the push client wants
// its two before it is set up.
void AppDelegate::installEvents(const QVariantMap &launchOptions)
{
    Q_UNUSED(launchOptions)
    const QPointer<AppDelegate> self(this);
    Platform &platform = Platform::get();
    const std::shared_ptr<PushClient> push = platform.push;
    // Remembered so that removeEvents clears the handlers on the very object they were set on. The
    // handlers themselves hold a QPointer and do nothing once the delegate is destroyed.
    m_push = push;
    push->setDeviceTokenHandler([self](const QByteArray &deviceToken) {
        if (self)
            self->application_didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
    });
    push->setRemoteNotificationHandler([self](const QVariantMap &payload, const PushClient::FetchCompletion &completion) {
        if (self)
            self->application_didReceiveRemoteNotification_fetchCompletionHandler(payload, completion);
    });
    const std::shared_ptr<AppState> app = platform.appState;
    m_appState = app;
    // The URL is kept as text for the second route, because QUrl lowercases the host and hostOf
    // must see it as written. A call without a source application takes the first route, which
    // accepts the URL and does nothing more.
    app->setOpenUrlHandler([self](const QString &url, const QString &sourceApplication) {
            if (!self)
                return false;
            if (sourceApplication.isEmpty())
                return self->application_handleOpenURL(QUrl(url));
            return self->application_openURL_sourceApplication_annotation(url, sourceApplication);
    });
    app->setWillResignActiveHandler([self] {
        if (self)
            self->applicationWillResignActive();
    });
    app->setDidBecomeActiveHandler([self] {
        if (self)
            self->applicationDidBecomeActive();
    });
    app->setDidEnterBackgroundHandler([self] {
        if (self)
            self->applicationDidEnterBackground();
    });
}

// Clears what installEvents and the launch registered. The services are held weakly, so one that
// has already gone is skipped.
void AppDelegate::removeEvents()
{
    if (const std::shared_ptr<PushClient> push = m_push.lock()) {
        push->setDeviceTokenHandler({});
        push->setRemoteNotificationHandler({});
    }
    if (const std::shared_ptr<AppState> app = m_appState.lock()) {
        app->setOpenUrlHandler({});
        app->setWillResignActiveHandler({});
        app->setDidBecomeActiveHandler({});
        app->setDidEnterBackgroundHandler({});
    }
    if (const std::shared_ptr<NotificationCenter> notifications = m_notifications.lock())
        notifications->removeObserver(this);
}

void AppDelegate::didRegisterJPUSH()
{
    UserAction::uploadJPushDeviceToken();
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    Platform::get().push->registerDeviceToken(deviceToken);
}

void AppDelegate::application_didReceiveRemoteNotification(const QVariantMap &userInfo)
{
    Platform::get().push->handleRemoteNotification(userInfo);
    VANTRO_LOG(QStringLiteral("ReceiveRemoteNotification:%1").arg(describe(userInfo)));
    JPushHandler::instance().handlerJPush(userInfo);
}

// The route that installEvents connects for remote notifications. The payload is handled before
// the completion is told of new data, and an empty completion is allowed.
void AppDelegate::application_didReceiveRemoteNotification_fetchCompletionHandler(
    const QVariantMap &userInfo, const PushClient::FetchCompletion &completionHandler)
{
    Platform::get().push->handleRemoteNotification(userInfo);
    JPushHandler::instance().handlerJPush(userInfo);
    if (completionHandler)
        completionHandler(PushClient::NewData);
}

bool AppDelegate::application_handleOpenURL(const QUrl &url)
{
    Q_UNUSED(url)
    return true;
}

bool AppDelegate::application_openURL_sourceApplication_annotation(const QString &url,
                                                                    const QString &sourceApplication,
                                                                    const QVariant &annotation)
{
    Q_UNUSED(sourceApplication)
    Q_UNUSED(annotation)
    const QString host = hostOf(url);
    // The comparison is exact, letter case included: "pay" goes to WeChat, while "Pay" matches
    // neither branch and is just answered with true.
    if (host == QLatin1String("safepay"))
        return AlipayUtil::sharedUtil().handleOpenURL(QUrl(url));
    if (host == QLatin1String("pay")) {
        return Platform::get().wechat->handleOpenURL(QUrl(url), &WechatPayutil::sharedUtil());
    }
    return true;
}

void AppDelegate::applicationWillResignActive()
{
    Platform::get().map->pauseMapViews();
}

// Undoes the two background steps: map views resume, and the loop and its task end. Notifications
// and the badge are then cleared, and the update check runs on each activation, not just at
// launch.
void AppDelegate::applicationDidBecomeActive()
{
    Platform &platform = Platform::get();
    platform.map->resumeMapViews();
    stopKeepAliveLoop();
    endBackgroundTask(m_backgroundTask);
    platform.push->clearAllLocalNotifications();
    platform.appState->setApplicationIconBadgeNumber(0);
    m_updateChecker->checkAppUpdate();
}

void AppDelegate::applicationDidEnterBackground()
{
    // The id is shared because the expiry callback has to be made before beginBackgroundTask
    // returns the id it will need.
    const auto task = std::make_shared<AppState::BackgroundTaskId>(AppState::kInvalidBackgroundTask);
    *task = Platform::get().appState->beginBackgroundTask([self = QPointer<AppDelegate>(this), task] {
        if (self)
            self->endBackgroundTask(*task);
    });
    // A task still held from an earlier time in the background is not needed now.
    endBackgroundTask(m_backgroundTask);
    // Stored after the old task is ended, as endBackgroundTask accepts only the current id. With 3
    // held and 4 new, 3 is released and then 4 is stored; the other way round, 3 would be ignored
    // and stay open.
    m_backgroundTask = *task;

    // Clears the request left by the last stopKeepAliveLoop; otherwise a new loop would end at its
    // first test.
    shouldStopBg = false;
    // A loop that still runs goes on: one is enough.
    if (m_keepAliveThread.joinable() && m_keepAliveRunning)
        return;
    // A loop that has finished still leaves its thread joinable, and assigning a new std::thread
    // over it would end the program.
    if (m_keepAliveThread.joinable())
        m_keepAliveThread.join();
    // Set before the thread starts, so isKeepAliveLoopRunning is true at once, not only when the
    // thread gets its turn.
    m_keepAliveRunning = true;
    m_keepAliveThread = std::thread([this] { keepAliveLoop(); });
}

void AppDelegate::keepAliveLoop()
{
    // The lock is let go around the note, so that a stop request need not wait for the console.
    // The wait gives it up as well and ends after one step or as soon as shouldStopBg is set,
    // whichever comes first.
    std::unique_lock lock(m_keepAliveMutex);
    while (!shouldStopBg) {
        lock.unlock();
        consoleNote(QStringLiteral("- bg -"));
        lock.lock();
        m_keepAliveWake.wait_for(lock, std::chrono::milliseconds(kKeepAliveStepMs), [this] { return shouldStopBg.load(); });
    }
    m_keepAliveRunning = false;
}

void AppDelegate::stopKeepAliveLoop()
{
    {
        // Under the lock, so that a loop about to sleep cannot miss it.
        const std::lock_guard lock(m_keepAliveMutex);
        shouldStopBg = true;
    }
    // Wakes the loop in the middle of its step, so the join does not wait out the whole interval.
    // Calling this with no thread is fine, but the loop thread must not call it, as it would be
    // joining itself.
    m_keepAliveWake.notify_all();
    if (m_keepAliveThread.joinable())
        m_keepAliveThread.join();
}

bool AppDelegate::isKeepAliveLoopRunning() const
{
    return m_keepAliveRunning;
}

// Ends a task at most once: an invalid id, or one that is no longer current, is ignored. So an
// expiry callback that comes after the application is active again does nothing.
void AppDelegate::endBackgroundTask(AppState::BackgroundTaskId task)
{
    if (task == AppState::kInvalidBackgroundTask || task != m_backgroundTask)
        return;
    // Cleared before the platform call, so a call made from within it finds nothing to end. The
    // parameter is a copy and still holds the id.
    m_backgroundTask = AppState::kInvalidBackgroundTask;
    Platform::get().appState->endBackgroundTask(task);
}

} // namespace vantro
