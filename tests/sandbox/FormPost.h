#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <string>

namespace vantro::test {

using FormFields = QList<QPair<QString, QString>>;

// A form POST to a path on the loopback stand-in, encoded as the app encodes it.
inline httplib::Result postForm(int port, const std::string &path, const FormFields &fields)
{
    QUrlQuery form;
    for (const auto &[name, value] : fields)
        form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    httplib::Client http("127.0.0.1", port);
    return http.Post(path, form.query(QUrl::FullyEncoded).toStdString(), "application/x-www-form-urlencoded");
}

// The same to a service path; the reply's JSON object, or {"transport": "failed"}.
inline QJsonObject postToService(int port, const QString &path, const FormFields &fields)
{
    const auto reply = postForm(port, ("/api/" + path).toStdString(), fields);
    if (!reply)
        return {{"transport", "failed"}};
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
}

} // namespace vantro::test
