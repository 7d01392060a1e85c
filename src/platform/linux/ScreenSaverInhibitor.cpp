/*
 * Keeps the desktop's inhibition in step with one wish, m_wanted, although the steps towards it
 * finish later. Switching on passes from inhibit() through the first frame to sendInhibit(), whose
 * reply brings the cookie; switching off hands that cookie back. The wish may change during either
 * wait, so it is read again after both.
 */
#include "platform/linux/ScreenSaverInhibitor.h"

#include "platform/ui/FirstFrame.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace vantro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

// The session bus when it has the screen saver on it.
std::optional<QDBusConnection> screenSaverBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return std::nullopt;
    // Waits for the bus to answer; a failed query yields false and so counts as no such service.
    if (!bus.interface()->isServiceRegistered(kService).value())
        return std::nullopt;
    return bus;
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent) : QObject(parent)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    m_wanted = false;
    release();
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    if (inhibited == m_wanted)
        return;
    m_wanted = inhibited;
    if (m_wanted)
        inhibit();
    else
        release();
}

void ScreenSaverInhibitor::inhibit()
{
    // A request still out answers for this one too.
    if (m_cookie || m_requestPending || m_inhibitScheduled)
        return;
    // On, off and on again before the first frame leaves one callback, which finds m_wanted true
    // and sends one request.
    m_inhibitScheduled = true;
    FirstFrame::afterShownWindow(this, [this] {
        m_inhibitScheduled = false;
        if (m_wanted)
            sendInhibit();
    });
}

void ScreenSaverInhibitor::sendInhibit()
{
    if (m_cookie || m_requestPending)
        return;
    const std::optional<QDBusConnection> bus = screenSaverBus();
    if (!bus)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("The home screen is shown");
    m_requestPending = true;
    auto *watcher = new QDBusPendingCallWatcher(bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        m_requestPending = false;
        const QDBusPendingReply<uint> reply = *finished;
        // Nothing is retried after an error: the next change from false to true asks again.
        if (reply.isError())
            return;
        m_cookie = reply.value();
        // Released while the request was out.
        if (!m_wanted)
            release();
    });
}

void ScreenSaverInhibitor::release()
{
    // The test is whether a cookie is held, not its value: a cookie of 0 is handed back too.
    if (!m_cookie)
        return;
    const uint cookie = *m_cookie;
    // Forgotten before the call goes out, so the same cookie is never handed back twice.
    m_cookie.reset();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie;
    bus.asyncCall(call);
}

} // namespace vantro
