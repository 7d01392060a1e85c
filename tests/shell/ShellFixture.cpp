/*
 * Builds the fixture for shell tests and writes down, as text lines in one shared list, what the
 * app asks of its map, push, notification, badge and store services. An override that both logs
 * and forwards adds its line first, so lines caused by the forwarded call come after it. SetUp()
 * puts the recorders into Platform, which has to happen before launch() starts the app. The app's
 * own notifications and the payment results are gathered apart, in posted and told.
 */
#include "shell/ShellFixture.h"

#include "app/AppDelegate.h"
#include "platform/Platform.h"
#include "platform/ui/Window.h"
#include "support/ConsoleCapture.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <QJsonDocument>

namespace vantro::test {

namespace {

class RecordingEngine : public FakeMapClient::Engine {
public:
    RecordingEngine(FakeMapClient *client, CallLog log) : Engine(client), m_log(std::move(log)) {}
    // Logged before the base start(), which emits networkStateChanged before it returns; whatever
    // that signal sets off is then listed below map.start.
    bool start(const QString &accessKey) override
    {
        *m_log << QStringLiteral("map.start %1 %2").arg(accessKey, launchStage());
        return Engine::start(accessKey);
    }

private:
    CallLog m_log;
};

QString text(const std::optional<QString> &value)
{
    // The quotes keep an empty string ('') apart from a missing one (none).
    return value ? QStringLiteral("'%1'").arg(*value) : QStringLiteral("none");
}

} // namespace

// Reads the state at the moment of the call. root=none covers both a missing delegate and one
// without ncRoot(): with a window made but not visible, either gives "window=hidden root=none".
QString launchStage()
{
    const Window *window = Window::main();
    const AppDelegate *app = AppDelegate::instance();
    return QStringLiteral("window=%1 root=%2")
        .arg(!window ? "none" : window->isVisible() ? "shown" : "hidden", app && app->ncRoot() ? "set" : "none");
}

std::unique_ptr<MapEngine> RecordingMapClient::createEngine()
{
    return std::make_unique<RecordingEngine>(this, m_log);
}

void RecordingPushClient::registerForRemoteNotificationTypes(int types)
{
    *m_log << QStringLiteral("push.register %1 %2").arg(types).arg(launchStage());
    FakePushClient::registerForRemoteNotificationTypes(types);
}

void RecordingPushClient::setupWithOption(const QVariantMap &launchOptions, const QString &appKey,
                                          const QString &channel, bool apsForProduction,
                                          const QString &advertisingIdentifier)
{
    *m_log << QStringLiteral("push.setup %1").arg(launchStage());
    FakePushClient::setupWithOption(launchOptions, appKey, channel, apsForProduction, advertisingIdentifier);
}

void RecordingPushClient::clearAllLocalNotifications()
{
    *m_log << QStringLiteral("push.clear");
    FakePushClient::clearAllLocalNotifications();
}

void RecordingPushClient::setRemoteNotificationHandler(RemoteNotificationHandler handler)
{
    *m_log << (handler ? "push.notificationEvent" : "push.notificationEvent removed");
    // The handler is tested for the log line above, before this move empties it.
    FakePushClient::setRemoteNotificationHandler(std::move(handler));
}

void RecordingPushClient::setDeviceTokenHandler(DeviceTokenHandler handler)
{
    *m_log << (handler ? "push.tokenEvent" : "push.tokenEvent removed");
    FakePushClient::setDeviceTokenHandler(std::move(handler));
}

void RecordingNotificationCenter::addObserver(const QObject *owner, const QString &name, Handler handler)
{
    // Only the login observer gets a line; other names are registered without one, which keeps the
    // call list short.
    if (name == kJPFNetworkDidLoginNotification)
        *m_log << QStringLiteral("observe %1 %2").arg(name, launchStage());
    NotificationCenter::addObserver(owner, name, std::move(handler));
}

void RecordingAppState::setApplicationIconBadgeNumber(int number)
{
    *m_log << QStringLiteral("badge %1").arg(number);
    FakeAppState::setApplicationIconBadgeNumber(number);
}

void HeldStoreLookup::lookup(Completion completion)
{
    ++lookups;
    *m_log << QStringLiteral("store.lookup");
    // One completion is held at a time: a second lookup before answer() replaces the first, though
    // lookups counts both.
    m_pending = std::move(completion);
}

void HeldStoreLookup::answer(const QString &text)
{
    // Emptied before the call, so a completion may start a new lookup without losing it, and a
    // second answer() does nothing.
    if (const Completion completion = std::exchange(m_pending, {}))
        completion(text);
}

void ShellFixture::SetUp()
{
    LaunchedAppTest::SetUp();
    map = std::make_shared<RecordingMapClient>(calls);
    push = std::make_shared<RecordingPushClient>(calls);
    centre = std::make_shared<RecordingNotificationCenter>(calls);
    appState = std::make_shared<RecordingAppState>(calls);
    store = std::make_shared<HeldStoreLookup>(calls);

    // The assignments below come after this call so that the recorders replace anything it puts in
    // the same places.
    installServices();
    Platform &platform = Platform::get();
    platform.map = map;
    platform.push = push;
    platform.notifications = centre;
    platform.appState = appState;
    platform.store = store;

    for (const char *name : {"kNoteLogout", "kNoteReceOrder", "kNoteCancelOrder", "kNoteSystemNote"})
        centre->addObserver(&m_observer, QString::fromLatin1(name), [this, name](const QVariantMap &info) {
            posted.append({QString::fromLatin1(name), info});
        });
}

AppDelegate &ShellFixture::launch(const QVariantMap &launchOptions)
{
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed launch is
    // reported and the test goes on.
    EXPECT_TRUE(finishLaunching(launchOptions));
    return *delegate;
}

QVariantMap ShellFixture::payload(const QString &from)
{
    return {{QStringLiteral("from"), from}, {QStringLiteral("_j_msgid"), 20000001}};
}

void ShellFixture::listenToPayments()
{
    AlipayUtil::sharedUtil().setSucceedCallback([this](const std::optional<QString> &m) { told << "alipay.ok " + text(m); });
    AlipayUtil::sharedUtil().setFailedCallback([this](const std::optional<QString> &m) { told << "alipay.fail " + text(m); });
    // The message is written bare and the second value through text(): "a" without a second value
    // gives "wechat.ok a none".
    WechatPayutil::sharedUtil().setSucceedCallback(
        [this](const QString &m, const std::optional<QString> &d) { told << "wechat.ok " + m + " " + text(d); });
    WechatPayutil::sharedUtil().setFailedCallback(
        [this](const QString &m, const std::optional<QString> &d) { told << "wechat.fail " + m + " " + text(d); });
}

int ShellFixture::bgNotes() const
{
    // QStringList::count compares whole entries, so a note that merely contains this text is not
    // counted.
    return int(console().notes().count(QStringLiteral("- bg -")));
}

} // namespace vantro::test
