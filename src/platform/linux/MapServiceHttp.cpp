/*
 * Builds a map service address, sends the GET and turns whatever happens into one error code and a
 * JSON object for the completion. The deadline and the progress check only mark the reply with a
 * dynamic property and abort it. The finished handler alone weighs those marks, the network error,
 * the HTTP status and the body, and then calls back.
 */
#include "platform/linux/MapServiceHttp.h"

#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Coordinate.h"
#include "platform/FormEncoding.h"
#include "platform/MapSearchError.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxMapClient.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace vantro {

namespace {

// An abort ends in the same network error whatever its cause; these properties tell the finished
// handler why the reply was stopped.
constexpr char kTimedOut[] = "vantroTimedOut";
constexpr char kTooLarge[] = "vantroTooLarge";

} // namespace

MapServiceHttp::MapServiceHttp(LinuxMapClient *client, QObject *parent)
    : QObject(parent), m_client(client), m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QUrl MapServiceHttp::urlOf(const QString &path, const QByteArray &query) const
{
    QByteArray full = query;
    // m_client is a QPointer: once the engine is destroyed the key is empty and the request goes
    // out without one.
    const QString key = m_client ? m_client->accessKey() : QString();
    if (!key.isEmpty())
        full += "&key=" + FormEncoding::percentEncode(key, false);
    return QUrl(AppSettings::current().MapServiceURL + path + QLatin1Char('?') + QString::fromLatin1(full));
}

void MapServiceHttp::get(const QString &path, const QByteArray &query, Completion completion)
{
    const int timeoutMs = AppSettings::current().requestTimeoutMs;
    const qint64 maxBytes = AppSettings::current().maxReplyBytes;
    QNetworkRequest request(urlOf(path, query));
    request.setTransferTimeout(timeoutMs);      // a silent peer; the deadline below bounds the whole
    QNetworkReply *reply = m_network->get(request);
    Platform::get().clock->singleShot(timeoutMs, reply, [reply] {
        // Marked before abort(), which can emit finished before it returns.
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    // Stopped as soon as it is known to be too large, never read whole.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        // total is -1 while the length is unknown, and then received decides. With a limit of
        // 1000, an announced length of 5000 stops the reply at the first progress signal.
        if (received > maxBytes || total > maxBytes) {
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, path, maxBytes, completion = std::move(completion)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError networkError = reply->error();
        QByteArray bytes;
        if (networkError == QNetworkReply::NoError && !reply->property(kTooLarge).toBool()) {
            // One byte over the limit is enough to tell: with a limit of 1000, getting 1001 bytes
            // refuses the reply.
            bytes = reply->read(maxBytes + 1);
            if (bytes.size() > maxBytes)
                reply->setProperty(kTooLarge, true);
        }
        // The notes name the path alone: the address carries the key.
        int error = MapSearchNoError;
        // Tested first, because a reply stopped for its size also reports OperationCanceledError
        // and would otherwise pass for a timeout.
        if (reply->property(kTooLarge).toBool()) {
            error = MapSearchBadReply;
            consoleNote(QStringLiteral("map %1 failed: the reply is larger than %2 bytes").arg(path).arg(maxBytes));
        } else if (reply->property(kTimedOut).toBool() || networkError == QNetworkReply::OperationCanceledError
                   || networkError == QNetworkReply::TimeoutError) {
            error = MapSearchTimeout;
            consoleNote(QStringLiteral("map %1 timed out").arg(path));
        } else if (networkError != QNetworkReply::NoError || status < 200 || status >= 300) {
            // Under the manual policy a redirect brings no network error, so it is the status
            // range that turns a 302 into a failure.
            error = MapSearchNetworkError;
            consoleNote(status ? QStringLiteral("map %1 failed: HTTP %2").arg(path).arg(status)
                               : QStringLiteral("map %1 failed: network error %2").arg(path).arg(int(networkError)));
        }
        QJsonObject object;
        if (error == MapSearchNoError) {
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
            if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
                error = MapSearchBadReply;
                consoleNote(QStringLiteral("map %1 failed: the reply is not a JSON object").arg(path));
            } else {
                object = document.object();
            }
        }
        if (completion)
            completion(error, object);
    });
}

QByteArray MapServiceHttp::pointText(const Coordinate &coordinate)
{
    return (numberText(coordinate.latitude) + QLatin1Char(',') + numberText(coordinate.longitude)).toLatin1();
}

} // namespace vantro
