#include "net/HttpUtil.h"

#include "platform/AppSettings.h"
#include "platform/FormEncoding.h"
#include "net/LogMessage.h"
#include "net/LogRedaction.h"
#include "net/SessionTokenSource.h"
#include "platform/AsciiTransliterator.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QStringList>
#include <QSysInfo>
#include <QUrl>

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

} // namespace

HttpUtil::HttpUtil() = default;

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
    }
    return m_client;
}

void HttpUtil::abortAll()
{
    HttpUtil &self = instance();
    const auto inFlight = std::exchange(self.m_inFlight, {});
    for (const auto &[reply, deadline] : inFlight) {
        delete deadline;
        QObject::disconnect(reply, nullptr, reply, nullptr);    // our handlers only
        reply->abort();
        reply->deleteLater();
    }
    if (self.m_client) {
        // The others sent on the kept client (the document-photo upload).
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
    return Platform::get().reachability->isReachable(QUrl(AppSettings::current().ServerBaseURL));
}

QByteArray HttpUtil::acceptLanguage()
{
    return acceptLanguageFor(QLocale().uiLanguages());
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
    const QString text = QStringLiteral("%1/%2 (%3; iOS %4; Scale/%5)")
                             .arg(QCoreApplication::applicationName(), AppSettings::current().AppVersion, model,
                                  system, QString::asprintf("%0.2f", double(scale)));
    static AsciiTransliterator ascii;   // main thread only, as every request
    return ascii.toAscii(text).toLatin1();
}

void HttpUtil::startNormalAsyncAction(const QString &url, const QVariantMap &param, ModelFactory model,
                                      std::function<void(std::shared_ptr<BaseModel>)> ok, Failure ng,
                                      HttpRequestType requestType, bool needToken)
{
    if (!isNetworkValid()) {
        ng(QStringLiteral("当前网络不可用"));
        return;
    }
    const QByteArray escaped = FormEncoding::escapeUrl(url);
    VANTRO_LOG(QStringLiteral("REQUEST URL:%1,param:%2").arg(QString::fromLatin1(escaped), redactedFieldListing(param)));

    QVariantMap fields = param;
    if (needToken && m_session && m_session->isLogin())
        fields.insert(QStringLiteral("token"), m_session->token());
    const QByteArray form = FormEncoding::encode(fields);

    const AppSettings &settings = AppSettings::current();
    QNetworkRequest request;
    request.setRawHeader("Accept-Language", acceptLanguage());
    request.setRawHeader("User-Agent", userAgent());
    request.setTransferTimeout(settings.requestTimeoutMs);     // silence; the deadline below bounds the whole
    // The client is shared now; cookies the service sets must not ride along as they never did.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QByteArray verb;
    QByteArray body;
    switch (requestType) {
    case HttpRequestType::Get:
    case HttpRequestType::Delete: {
        verb = requestType == HttpRequestType::Get ? QByteArrayLiteral("GET") : QByteArrayLiteral("DELETE");
        QByteArray full = escaped;
        if (!form.isEmpty())
            full += (encodedUrl(escaped).hasQuery() ? '&' : '?') + form;
        request.setUrl(encodedUrl(full));
        break;
    }
    case HttpRequestType::Post:
    case HttpRequestType::Put:
        verb = requestType == HttpRequestType::Post ? QByteArrayLiteral("POST") : QByteArrayLiteral("PUT");
        request.setUrl(encodedUrl(escaped));
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        body = form;
        break;
    default:
        // Nothing is sent; the caller still hears of it rather than waiting for ever.
        ng(serverFailure);
        return;
    }

    QNetworkAccessManager *manager = client();
    QNetworkReply *reply = body.isEmpty() && verb != "POST" && verb != "PUT"
        ? manager->sendCustomRequest(request, verb)
        : manager->sendCustomRequest(request, verb, body);

    // Why the request path itself ended the transfer, for the log.
    auto endedBecause = std::make_shared<QString>();
    auto *deadline = new QObject(reply);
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
        delete entry->second;   // the deadline
        m_inFlight.erase(entry);
        QObject::disconnect(reply, nullptr, reply, nullptr);    // our handlers only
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
            VANTRO_LOG(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:%2")
                           .arg(QString::number(int(reply->error())), description));
            ng(serverFailure);
            return;
        }
        VANTRO_LOG(QStringLiteral("RESPONSE DRIVER-JSON:,%1").arg(replyLogText(bytes)));
        const std::shared_ptr<BaseModel> result = model(bytes);
        if (result && !result->success && !result->msg.isEmpty() && result->msg == sessionExpired && m_session)
            m_session->sessionExpired();
        ok(result);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [end] { (*end)(); });
    const int timeoutMs = settings.requestTimeoutMs;
    // The deadline on the platform's clock; it goes with its context. It holds the
    // end weakly: the callbacks go with the reply, not with a timer left behind.
    Platform::get().clock->singleShot(timeoutMs, deadline,
                                      [reply, endedBecause, timeoutMs, weakEnd = std::weak_ptr(end)] {
        *endedBecause = QStringLiteral("Request timed out after %1 ms").arg(timeoutMs);
        reply->abort();
        if (const auto end = weakEnd.lock())
            (*end)();   // in case Qt reported no end for the abort
        // Gone at once, so that Qt cannot start it now if it was not yet sent.
        delete reply;
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, endedBecause, maxBytes](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            *endedBecause = QStringLiteral("Reply larger than %1 bytes").arg(maxBytes);
            reply->abort();
        }
    });
}

} // namespace vantro
