#include "net/HttpUtil.h"

#include "platform/AppSettings.h"
#include "platform/FormEncoding.h"
#include "net/CookielessJar.h"
#include "net/LogMessage.h"
#include "net/LogRedaction.h"
#include "net/SessionTokenSource.h"
#include "platform/AsciiTransliterator.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QStringBuilder>
#include <QStringList>
#include <QSysInfo>
#include <QTimerEvent>
#include <QUrl>

#include <array>
#include <memory>
#include <utility>

namespace vantro {

namespace {

const QString serverFailure = QStringLiteral("服务器异常,请重试");

// Only the full-width comma is the service's expiry text.
const QString sessionExpired = QStringLiteral("对不起用户已经过期，请登录后重新操作");

QUrl encodedUrl(const QByteArray &bytes)
{
    const QUrl strict = QUrl::fromEncoded(bytes, QUrl::StrictMode);
    return strict.isValid() ? strict : QUrl::fromEncoded(bytes);
}

// The transport's error text names the URL it fetched; with GET and DELETE that
// carries the fields, token and passwords among them, which the log never holds.
QString withoutQueries(QString description, const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (!url.hasQuery())
            continue;
        const QString bare = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
        description.replace(url.toString(), bare);
        description.replace(QString::fromUtf8(url.toEncoded()), bare);
    }
    return description;
}

// The reply as the log holds it: at most its first 64 KiB, cut before a UTF-8
// sequence rather than through it, with the whole length when cut.
QString replyLogText(const QByteArray &bytes)
{
    constexpr qsizetype limit = 64 * 1024;
    if (bytes.size() <= limit)
        return redactedReplyText(QString::fromUtf8(bytes));
    qsizetype end = limit;
    auto continues = [&](qsizetype i) { return (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80; };
    while (end > limit - 3 && continues(end))
        --end;
    if (continues(end))
        end = limit;    // no sequence of UTF-8 there to keep whole
    return redactedReplyText(QString::fromUtf8(bytes.first(end)))
        + QStringLiteral(" ... (%1 bytes in all)").arg(bytes.size());
}

// A request's deadline and its watch for silence: a transfer that stays silent for
// the timeout in real time is aborted, as Qt's own transfer timeout would do it (the
// reply reports OperationCanceledError). Qt's restarts its timer through a queued
// call on each piece of the reply; this one only notes the time and looks when its
// timer falls. Deleting it drops both timers at once.
class RequestWatch : public QObject {
public:
    RequestWatch(QNetworkReply *reply, int silenceMs) : QObject(reply), m_reply(reply), m_silenceMs(silenceMs)
    {
        if (silenceMs > 0) {
            m_heard.start();
            m_timer = startTimer(silenceMs);
        }
    }

    // The deadline on the platform's clock. A handle rather than a single shot with
    // this as its context: Qt keeps a single shot's timer running until it falls even
    // when its context is gone, and every request would leave one behind.
    void setDeadline(std::shared_ptr<RepeatingTimer> deadline) { m_deadline = std::move(deadline); }

    // The request path's handlers on the reply, which go with the watch, so that the
    // end of a request drops them without a search through all of the reply's.
    void holdHandler(QMetaObject::Connection handler) { m_handlers.at(m_handlerCount++) = std::move(handler); }

    ~RequestWatch() override
    {
        for (std::size_t i = 0; i < m_handlerCount; ++i)
            QObject::disconnect(m_handlers[i]);
    }

    void heard()
    {
        if (m_timer)
            m_heard.start();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer) {
            QObject::timerEvent(event);
            return;
        }
        killTimer(m_timer);
        const qint64 left = m_silenceMs - m_heard.elapsed();
        if (left > 0) {
            m_timer = startTimer(int(left));
            return;
        }
        m_timer = 0;
        m_reply->abort();   // its end deletes this watch: nothing of it is touched after
    }

private:
    QNetworkReply *m_reply;
    int m_silenceMs;
    QElapsedTimer m_heard;
    int m_timer = 0;
    std::shared_ptr<RepeatingTimer> m_deadline;
    std::array<QMetaObject::Connection, 3> m_handlers;     // finished, upload and download progress
    std::size_t m_handlerCount = 0;
};

} // namespace

// An address as it is sent and as the log shows it.
struct SendableUrl {
    QByteArray escaped;
    QString logged;
    QUrl parsed;
};

struct HttpUtil::Made {
    QString baseText;       // ServerBaseURL as last parsed
    QUrl baseUrl;
    QHash<QString, SendableUrl> urls;
    bool requestsMade = false;
    QNetworkRequest plainRequest, formRequest;
    QByteArray language, agent;     // the headers they carry

    const QUrl &base(const QString &text);
    SendableUrl sendable(const QString &url);
    QNetworkRequest request(bool withForm);
};

const QUrl &HttpUtil::Made::base(const QString &text)
{
    // The base address is parsed again only when it has changed.
    if (baseUrl.isEmpty() || text != baseText) {
        baseUrl = QUrl(text);
        baseText = text;
    }
    return baseUrl;
}

SendableUrl HttpUtil::Made::sendable(const QString &url)
{
    // Callers name a few addresses again and again; each is escaped and parsed once.
    // Bounded, for callers that put changing parts into the address.
    const auto known = urls.constFind(url);
    if (known != urls.cend())
        return *known;
    if (urls.size() >= 64)
        urls.clear();
    SendableUrl made;
    made.escaped = FormEncoding::escapeUrl(url);
    made.logged = QString::fromLatin1(made.escaped);
    made.parsed = encodedUrl(made.escaped);
    urls.insert(url, made);
    return made;
}

QNetworkRequest HttpUtil::Made::request(bool withForm)
{
    // The headers and attributes every request carries, set once on a request that
    // each one copies; made again when a header's value has changed.
    QByteArray madeLanguage = acceptLanguage();
    QByteArray madeAgent = userAgent();
    if (!requestsMade || madeLanguage != language || madeAgent != agent) {
        QNetworkRequest made;
        made.setRawHeader("Accept-Language", madeLanguage);
        made.setRawHeader("User-Agent", madeAgent);
        // The client's own policy, which Qt would otherwise add to each request, copying
        // the attributes it shares with this kept one. No cookie attributes either: the
        // client's jar keeps no cookie.
        made.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        plainRequest = made;
        made.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        formRequest = made;
        language = std::move(madeLanguage);
        agent = std::move(madeAgent);
        requestsMade = true;
    }
    return withForm ? formRequest : plainRequest;
}

HttpUtil::HttpUtil() : m_made(std::make_unique<Made>()) {}

HttpUtil::~HttpUtil() = default;

HttpUtil &HttpUtil::instance()
{
    static HttpUtil shared;     // made once, thread-safe
    return shared;
}

void HttpUtil::setSessionTokenSource(SessionTokenSource *source)
{
    m_session = source;
}

QNetworkAccessManager *HttpUtil::client()
{
    if (!m_client) {
        // Goes with the application, so that it never outlives the event loop.
        m_client = new QNetworkAccessManager(QCoreApplication::instance());
        // A redirect would carry the fields, passwords and token to wherever it points.
        m_client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // The client is shared; cookies the service sets must not ride along as they never did.
        m_client->setCookieJar(new CookielessJar(m_client));
    }
    return m_client;
}

void HttpUtil::abortAll()
{
    HttpUtil &self = instance();
    // Each watch takes our handlers and the deadline with it; the replies themselves
    // are all the kept client's, ended below with the others sent on it.
    for (const auto &[reply, watch] : std::exchange(self.m_inFlight, {}))
        delete watch;
    if (self.m_client) {
        // Ours and the others sent on the kept client (the document-photo upload).
        for (QNetworkReply *reply : self.m_client->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
            QObject::disconnect(reply, nullptr, reply, nullptr);
            reply->abort();
            reply->deleteLater();
        }
        self.m_client->clearConnectionCache();
    }
}

bool HttpUtil::isNetworkValid() const
{
    return Platform::get().reachability->isReachable(m_made->base(AppSettings::current().ServerBaseURL));
}

QByteArray HttpUtil::acceptLanguage()
{
    // Made again only when the locale has changed (main thread only, as every request).
    static QLocale madeFor;
    static QByteArray header;
    const QLocale locale;
    if (header.isEmpty() || locale != madeFor) {
        header = acceptLanguageFor(locale.uiLanguages());
        madeFor = locale;
    }
    return header;
}

QByteArray HttpUtil::acceptLanguageFor(const QStringList &preferred)
{
    QStringList languages = preferred;
    languages.removeAll(QStringLiteral("C"));
    if (languages.isEmpty())
        languages << QStringLiteral("en");
    // q falls from 1 by 0.1 per entry; the list ends with the first q of 0.5 or less.
    QStringList entries;
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const int tenths = 10 - int(i);
        entries << languages.at(i) + QStringLiteral(";q=") + QString::asprintf("%0.1g", tenths / 10.0);
        if (tenths <= 5)
            break;
    }
    return entries.join(QStringLiteral(", ")).toLatin1();
}

QByteArray HttpUtil::userAgent()
{
    qreal scale = 1.0;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::primaryScreen())
        scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The system's names are read from files: once is enough.
    static const QString model = QSysInfo::productType();
    static const QString system = QSysInfo::productVersion();
    // Made again only when what it names has changed (main thread only, as every request).
    static QString madeForName, madeForVersion;
    static qreal madeForScale = 0;
    static QByteArray header;
    const QString name = QCoreApplication::applicationName();
    const QString &version = AppSettings::current().AppVersion;
    if (header.isEmpty() || name != madeForName || version != madeForVersion || scale != madeForScale) {
        const QString text = QStringLiteral("%1/%2 (%3; iOS %4; Scale/%5)")
                                 .arg(name, version, model, system, QString::asprintf("%0.2f", double(scale)));
        static AsciiTransliterator ascii;
        header = ascii.toAscii(text).toLatin1();
        madeForName = name;
        madeForVersion = version;
        madeForScale = scale;
    }
    return header;
}

void HttpUtil::startNormalAsyncAction(const QString &url, const QVariantMap &param, ModelFactory model,
                                      std::function<void(std::shared_ptr<BaseModel>)> ok, Failure ng,
                                      HttpRequestType requestType, bool needToken)
{
    if (!isNetworkValid()) {
        ng(QStringLiteral("当前网络不可用"));
        return;
    }
    const SendableUrl target = m_made->sendable(url);
    const QByteArray &escaped = target.escaped;
    VANTRO_LOG(QLatin1String("REQUEST URL:") % target.logged % QLatin1String(",param:") % redactedFieldListing(param));

    QVariantMap fields = param;
    if (needToken && m_session && m_session->isLogin())
        fields.insert(QStringLiteral("token"), m_session->token());
    const QByteArray form = FormEncoding::encode(fields);

    const AppSettings &settings = AppSettings::current();
    QNetworkRequest request;
    QByteArray verb;
    QByteArray body;
    switch (requestType) {
    case HttpRequestType::Get:
    case HttpRequestType::Delete: {
        verb = requestType == HttpRequestType::Get ? QByteArrayLiteral("GET") : QByteArrayLiteral("DELETE");
        request = m_made->request(false);
        if (form.isEmpty()) {
            request.setUrl(target.parsed);
        } else {
            QByteArray full = escaped;
            full += (target.parsed.hasQuery() ? '&' : '?') + form;
            request.setUrl(encodedUrl(full));
        }
        break;
    }
    case HttpRequestType::Post:
    case HttpRequestType::Put:
        verb = requestType == HttpRequestType::Post ? QByteArrayLiteral("POST") : QByteArrayLiteral("PUT");
        request = m_made->request(true);
        request.setUrl(target.parsed);
        body = form;
        break;
    default:
        // Nothing is sent; the caller still hears of it rather than waiting for ever.
        ng(serverFailure);
        return;
    }

    QNetworkAccessManager *manager = client();
    // POST goes as Qt's own operation, which it sends just as the custom verb but
    // without a verb attribute added to the request. The others stay custom verbs: a
    // PUT, GET or DELETE of Qt's own would be sent again by Qt on a dropped connection.
    QNetworkReply *reply = verb == "POST" ? manager->post(request, body)
        : body.isEmpty() && verb != "PUT" ? manager->sendCustomRequest(request, verb)
                                          : manager->sendCustomRequest(request, verb, body);

    // Why the request path itself ended the transfer, for the log.
    auto endedBecause = std::make_shared<QString>();
    // Silence ends the transfer after the timeout too (in real time, whatever the
    // platform's clock); the deadline below bounds the whole.
    auto *deadline = new RequestWatch(reply, settings.requestTimeoutMs);
    m_inFlight.emplace(reply, deadline);
    const qint64 maxBytes = settings.maxReplyBytes;
    // Qt may report the end of one reply more than once (a reply aborted before it
    // was sent is started and finished all the same), and the deadline may fall just
    // as the reply arrives: only the first end counts, while the reply is in flight.
    auto end = std::make_shared<std::function<void()>>([this, reply, endedBecause, maxBytes, model = std::move(model),
                                                        ok = std::move(ok), ng = std::move(ng)]() {
        const auto entry = m_inFlight.find(reply);
        if (entry == m_inFlight.end())
            return;
        delete entry->second;   // the watch: the deadline and our handlers
        m_inFlight.erase(entry);
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = endedBecause->isEmpty() ? reply->readAll() : QByteArray();
        if (endedBecause->isEmpty() && bytes.size() > maxBytes)
            *endedBecause = QStringLiteral("Reply larger than %1 bytes").arg(maxBytes);
        if (!endedBecause->isEmpty() || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            QString description = *endedBecause;
            if (description.isEmpty())
                description = reply->error() != QNetworkReply::NoError
                    ? withoutQueries(reply->errorString(), {reply->url(), reply->request().url()})
                    : QStringLiteral("HTTP status %1").arg(status);
            // "descroption" is the log line's own spelling, kept on purpose.
            VANTRO_LOG(QLatin1String("RESPONSE ERROR:errorcode=") % QString::number(int(reply->error()))
                       % QLatin1String(",descroption:") % description);
            ng(serverFailure);
            return;
        }
        VANTRO_LOG(QLatin1String("RESPONSE DRIVER-JSON:,") % replyLogText(bytes));
        const std::shared_ptr<BaseModel> result = model(bytes);
        if (result && !result->success && !result->msg.isEmpty() && result->msg == sessionExpired && m_session)
            m_session->sessionExpired();
        ok(result);
    });
    deadline->holdHandler(QObject::connect(reply, &QNetworkReply::finished, reply, [end] { (*end)(); }));
    const int timeoutMs = settings.requestTimeoutMs;
    // The deadline on the platform's clock; it goes with its watch, and falls once
    // (the reply and its watch are gone after it). It holds the end weakly: the
    // callbacks go with the reply, not with a timer left behind.
    deadline->setDeadline(Platform::get().clock->repeating(timeoutMs, deadline,
                                                           [reply, endedBecause, timeoutMs, weakEnd = std::weak_ptr(end)] {
        *endedBecause = QStringLiteral("Request timed out after %1 ms").arg(timeoutMs);
        reply->abort();
        if (const auto end = weakEnd.lock())
            (*end)();   // in case Qt reported no end for the abort
        // Gone at once, so that Qt cannot start it now if it was not yet sent.
        delete reply;
    }));
    deadline->holdHandler(
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [deadline] { deadline->heard(); }));
    deadline->holdHandler(QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                           [reply, deadline, endedBecause, maxBytes](qint64 received, qint64 total) {
        deadline->heard();
        if (received > maxBytes || total > maxBytes) {
            *endedBecause = QStringLiteral("Reply larger than %1 bytes").arg(maxBytes);
            reply->abort();
        }
    }));
}

} // namespace vantro
