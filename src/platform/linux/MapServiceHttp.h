#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace vantro {

struct Coordinate;
class LinuxMapClient;

// GETs of the map service at the MapServiceURL setting, for the geocoder and the
// route search. The engine's access key goes along as "key" when there is one, so
// no map URL is ever written to the console or the log. A redirect is a failure:
// the key must not travel to another host. A reply larger than the maxReplyBytes
// setting is stopped as soon as that shows and is a bad reply.
class MapServiceHttp : public QObject {
    Q_OBJECT

public:
    // The error (MapSearchError) and, on success, the reply's JSON object.
    using Completion = std::function<void(int error, const QJsonObject &reply)>;

    explicit MapServiceHttp(LinuxMapClient *client, QObject *parent = nullptr);

    // Sends at once; the completion runs later, once, on the main thread: after the
    // reply, or with MapSearchTimeout when the requestTimeoutMs setting has passed
    // on the platform's clock. Nothing runs once this object is gone.
    void get(const QString &path, const QByteArray &query, Completion completion);

    // "<latitude>,<longitude>" in the numbers' wire form.
    static QByteArray pointText(const Coordinate &coordinate);

private:
    // MapServiceURL + path + "?" + query, with "&key=<key>" added when the engine
    // has a key. query is already encoded.
    QUrl urlOf(const QString &path, const QByteArray &query) const;

    QPointer<LinuxMapClient> m_client;
    QNetworkAccessManager *m_network;
};

} // namespace vantro
