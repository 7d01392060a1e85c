#include "net/HttpUtil.h"

#include "platform/AppSettings.h"
#include "platform/FormEncoding.h"
#include "net/LogMessage.h"
#include "net/LogRedaction.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"
#include "net/SessionTokenSource.h"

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

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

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

QString transliterated(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> latin(icu::Transliterator::createInstance(
        icu::UnicodeString(u"Any-Latin; Latin-ASCII; [:^ASCII:] Remove"), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !latin) {
        QString kept;
        for (const QChar c : text)
            if (c.unicode() < 0x80)
                kept += c;
        return kept;
    }
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    latin->transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}

// Main thread only, as every request.
QString toAscii(const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text;
    // Making the transliterator takes long; the text rarely changes.
    static QString lastText;
    static QString lastAscii;
    if (text == lastText)
        return lastAscii;
    lastText = text;
    lastAscii = transliterated(text);
    return lastAscii;
}

} // namespace

HttpUtil &HttpUtil::instance()
{
    static HttpUtil shared;     // made once, thread-safe
    return shared;
}

void HttpUtil::setSessionTokenSource(SessionTokenSource *source)
{
    m_session = source;
}

bool HttpUtil::isNetworkValid() const
{
    const std::shared_ptr<Reachability> probe = Platform::get().reachability;
    return !probe || probe->isReachable(QUrl(AppSettings::current().ServerBaseURL));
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
    const QString text = QStringLiteral("%1/%2 (%3; iOS %4; Scale/%5)")
                             .arg(QCoreApplication::applicationName(), AppSettings::current().AppVersion,
                                  QSysInfo::productType(), QSysInfo::productVersion(),
                                  QString::asprintf("%0.2f", double(scale)));
    return toAscii(text).toLatin1();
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

    QNetworkRequest request;
    request.setRawHeader("Accept-Language", acceptLanguage());
    request.setRawHeader("User-Agent", userAgent());
    request.setTransferTimeout(AppSettings::current().requestTimeoutMs);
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

    // A client of its own for each request, gone once its one reply is handled.
    auto *client = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply *reply = body.isEmpty() && verb != "POST" && verb != "PUT"
        ? client->sendCustomRequest(request, verb)
        : client->sendCustomRequest(request, verb, body);
    QObject::connect(reply, &QNetworkReply::finished, client,
                     [this, client, reply, model = std::move(model), ok = std::move(ok), ng = std::move(ng)]() {
        client->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            const QString description = reply->error() != QNetworkReply::NoError
                ? withoutQueries(reply->errorString(), {reply->url(), reply->request().url()})
                : QStringLiteral("HTTP status %1").arg(status);
            VANTRO_LOG(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:%2")
                           .arg(QString::number(int(reply->error())), description));
            ng(serverFailure);
            return;
        }
        const QByteArray bytes = reply->readAll();
        VANTRO_LOG(QStringLiteral("RESPONSE DRIVER-JSON:,%1").arg(redactedReplyText(QString::fromUtf8(bytes))));
        const std::shared_ptr<BaseModel> result = model(bytes);
        if (result && !result->success && !result->msg.isEmpty() && result->msg == sessionExpired && m_session)
            m_session->sessionExpired();
        ok(result);
    });
}

} // namespace vantro
