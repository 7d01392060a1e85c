/*
 * Answers two kinds of GET below one prefix of a StandIn, a JSON lookup and a small HTML page, and
 * sends 404 for other requests. mount() registers one handler that shares the State object with
 * this class, so a setter called from another thread changes the replies that follow. The handler
 * copies the state under its mutex and builds the reply from the copies.
 */
#include "sandbox/StoreService.h"

#include "sandbox/StandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

namespace sandbox {

namespace {

QByteArray lookupTextOf(const QString &version, const QString &appId, const QString &askedId)
{
    QJsonArray results;
    // An empty configured id matches whatever was asked, and the entry echoes the asked id. With
    // appId "42", id=42 gives resultCount 1, while id=7 or no id gives 0 and an empty array.
    if (appId.isEmpty() || askedId == appId) {
        results.append(QJsonObject{
            {QStringLiteral("trackId"), askedId},
            {QStringLiteral("bundleId"), QStringLiteral("com.kelmar.vantro")},
            {QStringLiteral("trackName"), QStringLiteral("Vantro Driver")},
            {QStringLiteral("version"), version},
        });
    }
    const QJsonObject reply{{QStringLiteral("resultCount"), int(results.size())}, {QStringLiteral("results"), results}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QByteArray htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

StoreService::StoreService() : m_state(std::make_shared<State>())
{
}

void StoreService::mount(StandIn &standIn, const std::string &prefix)
{
    const QString lookupPath = QString::fromStdString(prefix) + QStringLiteral("lookup");
    const QString pagePrefix = QString::fromStdString(prefix) + QStringLiteral("us/app/id");
    const StandIn *server = &standIn;
    standIn.mount(prefix, [state = m_state, lookupPath, pagePrefix, server](const RecordedRequest &request) {
        QString version, appId;
        bool silent = false;
        {
            // Held only for the copies: a silent request may wait for an hour below, and keeping
            // the mutex that long would block the setters and version().
            const std::lock_guard<std::mutex> lock(state->mutex);
            version = state->version;
            appId = state->appId;
            silent = state->silent;
        }
        if (silent) {
            server->sleepUnlessStopping(std::chrono::hours(1));
            return Reply::json({}, 503);
        }
        if (request.method == QLatin1String("GET") && request.path == lookupPath)
            return Reply::json(lookupTextOf(version, appId, request.field(QStringLiteral("id"))));
        // Whatever follows "id" is accepted; the page does not depend on the configured appId.
        if (request.method == QLatin1String("GET") && request.path.startsWith(pagePrefix)) {
            Reply page;
            page.contentType = "text/html; charset=utf-8";
            page.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Vantro Driver</title></head>"
                        "<body><h1>Vantro Driver</h1><p>Version " + htmlEscaped(version) + "</p></body></html>";
            return page;
        }
        Reply missing;
        missing.status = 404;
        missing.contentType = "text/plain";
        return missing;
    });
}

void StoreService::setVersion(const QString &version)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->version = version;
}

QString StoreService::version() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->version;
}

void StoreService::setAppId(const QString &appId)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->appId = appId;
}

void StoreService::setSilent(bool silent)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->silent = silent;
}

QByteArray StoreService::lookupText(const QString &appId) const
{
    // lookupTextOf() takes no lock itself, so it can run with the mutex held.
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return lookupTextOf(m_state->version, m_state->appId, appId);
}

} // namespace sandbox
