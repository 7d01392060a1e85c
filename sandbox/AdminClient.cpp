#include "sandbox/AdminClient.h"

#include "sandbox/AdminSecret.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QString>

#include <ostream>

namespace sandbox {

std::optional<QJsonObject> AdminClient::post(const std::string &host, int port, const std::string &path,
                                             const QJsonObject &body, std::ostream &err)
{
    return post(host, port, path, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), err);
}

std::optional<QJsonObject> AdminClient::post(const std::string &host, int port, const std::string &path,
                                             const std::string &json, std::ostream &err)
{
    httplib::Client client(host, port);
    client.set_connection_timeout(3);
    client.set_read_timeout(5);
    httplib::Headers headers;
    const std::string secret = AdminSecret::read(host, port);
    if (!secret.empty())
        headers.emplace(AdminSecret::header, secret);
    const auto response = client.Post(path.c_str(), headers, json, "application/json");
    if (!response) {
        err << "the stand-in service is not reachable on " << host << ":" << port
            << " (" << httplib::to_string(response.error()) << ")\n";
        return std::nullopt;
    }
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(response->body)).object();
    if (response->status != 200) {
        const QString error = reply.value(QStringLiteral("error")).toString();
        err << "refused: " << (error.isEmpty() ? response->body : error.toStdString()) << "\n";
        return std::nullopt;
    }
    return reply;
}

} // namespace sandbox
