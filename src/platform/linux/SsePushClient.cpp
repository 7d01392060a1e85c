/*
 * Obtains an identifier from the push service with a POST, holds an event stream open for it and
 * passes the JSON messages that arrive to the notification handler. At most one registration and
 * one stream are out at a time, in m_registration and m_stream. When either fails, a single timer
 * with a growing delay leads back to connectToService(), which chooses between registering and
 * streaming. The device token is issued after the first connection and, once registered here, is
 * bound to the identifier by a registration of its own if needed.
 */
#include "platform/linux/SsePushClient.h"

#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/ui/FirstFrame.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace vantro {

namespace {

// The identifier goes into URLs, the service's request and the console: only
// plain characters are taken from the push service.
bool isUsableRegistrationID(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._~-]{1,128}$"));
    // An empty string fails too, so this one check also covers a reply or a preference without an
    // identifier.
    return plain.match(id).hasMatch();
}

int httpStatus(const QNetworkReply *reply)
{
    // A missing attribute converts to 0, so 0 means that no HTTP answer arrived.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

SsePushClient::SsePushClient(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // The registration carries the app key and the device token: never to another host.
    // A redirect is a failed request like any other.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

SsePushClient::~SsePushClient()
{
    // Both replies are disconnected before they are aborted; otherwise their finished signals
    // would run the handlers and schedule a reconnect during destruction.
    closeStream();
    if (m_registration) {
        disconnect(m_registration, nullptr, this, nullptr);
        m_registration->abort();
    }
}

QString SsePushClient::registrationID() const
{
    if (!m_registrationID.isEmpty())
        return m_registrationID;
    // A stored value that fails the check counts as none, which makes connectToService() register
    // anew.
    const QString stored = Platform::get().preferences->value(kRegistrationIdKey).toString();
    return isUsableRegistrationID(stored) ? stored : QString();
}

void SsePushClient::registerForRemoteNotificationTypes(int types)
{
    Q_UNUSED(types)     // every type is delivered alike on this machine
    m_remoteNotificationsRequested = true;
    issueDeviceTokenWhenDue();
}

void SsePushClient::setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                                    bool apsForProduction, const QString &advertisingIdentifier)
{
    Q_UNUSED(launchOptions)             // a desktop launch never carries a notification
    Q_UNUSED(advertisingIdentifier)     // never sent
    if (m_started)
        return;
    // Only the first call counts: a later one with another key or channel changes nothing.
    m_appKey = appKey;
    m_channel = channel;
    m_production = apsForProduction;
    m_started = true;
    // The first request waits for the first frame, so that it does not hold it back.
    FirstFrame::afterShownWindow(this, [this] { connectToService(); });
}

void SsePushClient::registerDeviceToken(const QByteArray &deviceToken)
{
    if (deviceToken == m_deviceToken)
        return;
    m_deviceToken = deviceToken;
    // A binding belongs to one token. The new one is bound at once while connected, otherwise when
    // the stream next connects.
    m_deviceTokenBound = false;
    bindDeviceTokenWhenDue();
}

void SsePushClient::handleRemoteNotification(const QVariantMap &payload)
{
    Q_UNUSED(payload)   // the service keeps no receipts
}

void SsePushClient::clearAllLocalNotifications()
{
    // This client never schedules local notifications, so there are none to clear.
}

void SsePushClient::setRemoteNotificationHandler(RemoteNotificationHandler handler)
{
    m_remoteNotificationHandler = std::move(handler);
}

void SsePushClient::setDeviceTokenHandler(DeviceTokenHandler handler)
{
    m_deviceTokenHandler = std::move(handler);
}

void SsePushClient::connectToService()
{
    // A registration or stream already out leads on by itself, so a timer that fires meanwhile
    // must not start a second one.
    if (!m_started || m_registration || m_stream)
        return;
    // m_needsRegistration forces a registration even though an identifier is stored, as after a
    // 404 on the stream.
    if (m_needsRegistration || registrationID().isEmpty())
        sendRegistration();
    else
        openStream();
}

void SsePushClient::sendRegistration()
{
    QJsonObject body{
        {QStringLiteral("appKey"), m_appKey},
        {QStringLiteral("channel"), m_channel},
        {QStringLiteral("production"), m_production},
    };
    const QString id = registrationID();
    if (!id.isEmpty())
        body.insert(QStringLiteral("registrationID"), id);
    if (!m_deviceToken.isEmpty())
        body.insert(QStringLiteral("deviceToken"), QString::fromLatin1(m_deviceToken.toHex()));

    QNetworkRequest request(serviceUrl(QStringLiteral("register")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(AppSettings::current().requestTimeoutMs);
    QNetworkReply *reply = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    m_registration = reply;
    // m_deviceToken may change while the POST is out. If A was sent and B arrives before the
    // answer, comparing the two leaves B unbound, and another registration follows once the stream
    // is connected.
    const QByteArray sentDeviceToken = m_deviceToken;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, sentDeviceToken] { registrationFinished(reply, sentDeviceToken); });
}

void SsePushClient::registrationFinished(QNetworkReply *reply, const QByteArray &sentDeviceToken)
{
    reply->deleteLater();
    if (m_registration == reply)
        m_registration = nullptr;

    // A network error, a status other than 200, a body that is not JSON and a missing field all
    // leave this empty or unusable, so one check below handles them alike.
    QString id;
    if (reply->error() == QNetworkReply::NoError && httpStatus(reply) == 200)
        id = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("registrationID")).toString();
    if (!isUsableRegistrationID(id)) {
        consoleNote(QStringLiteral("push: registration failed (%1 %2)").arg(httpStatus(reply)).arg(reply->errorString()));
        if (!m_connected)
            scheduleReconnect();
        return;     // while connected, the token is bound again at the next connection
    }

    m_needsRegistration = false;
    if (!sentDeviceToken.isEmpty() && sentDeviceToken == m_deviceToken)
        m_deviceTokenBound = true;
    // Compared before adoptRegistrationID(), which replaces what registrationID() returns.
    const bool changed = id != registrationID();
    adoptRegistrationID(id);
    if (changed)
        closeStream();      // it was opened for the identifier that the service has let go
    // The stream may have dropped while a token was being bound. Its reconnect timer is then
    // running and opens the stream itself, so the retry delay is kept.
    if (!m_stream && !m_reconnectPending)
        openStream();
    bindDeviceTokenWhenDue();
}

void SsePushClient::bindDeviceTokenWhenDue()
{
    if (m_connected && !m_deviceToken.isEmpty() && !m_deviceTokenBound && !m_registration)
        sendRegistration();
}

void SsePushClient::adoptRegistrationID(const QString &id)
{
    m_registrationID = id;
    Preferences &prefs = *Platform::get().preferences;
    // Written only when it differs, which spares a sync to disk at each repeated registration.
    if (prefs.value(kRegistrationIdKey).toString() != id) {
        prefs.setValue(kRegistrationIdKey, id);
        prefs.sync();
    }
}

void SsePushClient::openStream()
{
    QUrl url = serviceUrl(QStringLiteral("events"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("rid"), registrationID());
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/event-stream");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kStreamIdleTimeoutMs);     // any byte, comments included, restarts it

    // Without this, a half-received event of the previous connection would run into the first line
    // of the new one.
    m_parser.reset();
    QNetworkReply *reply = m_network->get(request);
    m_stream = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &SsePushClient::streamMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &SsePushClient::streamReadyRead);
    connect(reply, &QNetworkReply::finished, this, &SsePushClient::streamFinished);
}

void SsePushClient::closeStream()
{
    m_connected = false;
    if (!m_stream)
        return;
    QNetworkReply *reply = m_stream;
    // Cleared and disconnected before abort(), so streamFinished() does not run and no reconnect
    // is scheduled here; what follows is the caller's decision.
    m_stream = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void SsePushClient::streamMetaDataChanged()
{
    if (m_connected || !m_stream)
        return;
    // The prefix test ignores case and lets parameters follow: "Text/Event-Stream; charset=utf-8"
    // is accepted.
    const QString type = m_stream->header(QNetworkRequest::ContentTypeHeader).toString();
    if (httpStatus(m_stream) == 200 && type.startsWith(QLatin1String("text/event-stream"), Qt::CaseInsensitive))
        streamConnected();
}

void SsePushClient::streamReadyRead()
{
    // An observer or the notification handler may destroy this client. self is then null, and no
    // member may be touched after that.
    const QPointer<SsePushClient> self(this);
    streamMetaDataChanged();    // observers of the connection may run here
    if (!self || !m_stream)
        return;
    // Read before the check below, so the body of an error page is dropped instead of piling up in
    // the reply.
    const QByteArray bytes = m_stream->readAll();
    if (!m_connected)
        return;     // an error page; finished() decides what follows

    const std::vector<PushEventParser::Event> events = m_parser.feed(bytes);
    for (const auto &event : events) {
        deliver(event);
        if (!self)
            return;
    }
    if (m_parser.failed() && m_stream) {
        consoleNote(QStringLiteral("push: event larger than %1 bytes, reconnecting").arg(PushEventParser::kMaxEventBytes));
        // closeStream() keeps streamFinished() from running, so the reconnect has to be scheduled
        // by hand.
        closeStream();
        scheduleReconnect();
    }
}

void SsePushClient::streamFinished()
{
    QNetworkReply *reply = m_stream;
    if (!reply)
        return;
    // Cleared before the reconnect is scheduled, since connectToService() does nothing while
    // m_stream is set. A stream that the service ends without an error takes this path as well.
    m_stream = nullptr;
    m_connected = false;
    reply->deleteLater();
    const int status = httpStatus(reply);
    if (status == 404)
        m_needsRegistration = true;     // the service has forgotten the identifier
    consoleNote(QStringLiteral("push: stream closed (%1 %2)").arg(status).arg(reply->errorString()));
    scheduleReconnect();
}

void SsePushClient::streamConnected()
{
    m_connected = true;
    m_connectedOnce = true;
    // The delay starts over only once a stream is accepted. A successful registration alone does
    // not reset it, so a service that registers but refuses streams is still asked less and less
    // often.
    m_retryDelayMs = kFirstRetryMs;
    consoleNote(QStringLiteral("push: connected as %1").arg(registrationID()));
    // The token issued here reaches its handler through a queued call, so the next line can only
    // bind one that was registered earlier.
    issueDeviceTokenWhenDue();
    bindDeviceTokenWhenDue();
    // Comes last because an observer may destroy this client; nothing here uses a member
    // afterwards.
    Platform::get().notifications->post(kJPFNetworkDidLoginNotification);
}

void SsePushClient::scheduleReconnect()
{
    if (m_reconnectPending || !m_started)
        return;
    m_reconnectPending = true;
    const int delay = m_retryDelayMs;
    // The delay doubles up to the limit. Were the first 1000 ms and the limit 60000 ms, the waits
    // would run 1000, 2000, 4000, 8000, 16000, 32000 and then 60000 each time.
    m_retryDelayMs = std::min(2 * m_retryDelayMs, kLongestRetryMs);
    Platform::get().clock->singleShot(delay, this, [this] {
        m_reconnectPending = false;
        connectToService();
    });
}

void SsePushClient::deliver(const PushEventParser::Event &event)
{
    if (event.type != "message")
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(event.data, &error);
    // A document that failed to parse is not an object either, so this covers broken JSON as well
    // as a valid array.
    if (!doc.isObject()) {
        consoleNote(QStringLiteral("push: event is not a JSON object: %1").arg(error.errorString()));
        return;
    }
    const RemoteNotificationHandler handler = m_remoteNotificationHandler;     // may be replaced while it runs
    if (handler)
        handler(doc.object().toVariantMap(), [](int) {});
}

void SsePushClient::issueDeviceTokenWhenDue()
{
    // Called both on the request and on each connection, so whichever comes last issues the token.
    // m_connectedOnce outlives a dropped stream, and a token already issued is not replaced.
    if (!m_remoteNotificationsRequested || !m_connectedOnce || !m_issuedDeviceToken.isEmpty())
        return;
    QByteArray token(32, Qt::Uninitialized);
    // The 32 bytes are filled as 32 / 4 = 8 words. The size must stay a multiple of 4, or the last
    // bytes would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()), token.size() / 4);
    // Recorded before the queued call runs, so a second request in between issues no second token.
    m_issuedDeviceToken = token;
    // The device-token event comes later, as the phone's does, never inside the caller's call.
    QMetaObject::invokeMethod(this, [this, token] {
        if (m_deviceTokenHandler)
            m_deviceTokenHandler(token);
    }, Qt::QueuedConnection);
}

QUrl SsePushClient::serviceUrl(const QString &path) const
{
    QUrl base(AppSettings::current().PushServiceURL);
    // Resolving a relative path replaces whatever follows the last slash: "events" against "/push"
    // would give "/events", while against "/push/" it gives "/push/events".
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    return base.resolved(QUrl(path));
}

} // namespace vantro
