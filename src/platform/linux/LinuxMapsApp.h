#pragma once

#include "platform/MapsApp.h"

#include <QList>
#include <QUrl>

namespace vantro {

// The desktop's own map app: a request for directions opens the target's geo: address
// (RFC 5870) through the desktop's URL handler (`gio open`; GNOME Maps and others take
// geo:). Where no handler takes it, the request is noted on the console instead. Every
// request is kept.
class LinuxMapsApp : public MapsApp {
public:
    struct Request {
        Coordinate to;
        QString name;
    };

    void openDirections(const Coordinate &to, const QString &name) override;

    // "geo:<lat>,<lon>?q=<lat>,<lon>(<name>)", six decimals, the name percent-encoded
    // as UTF-8 (all but A-Z a-z 0-9 - . _ ~), so that "&", "(" or ")" in it stay its own.
    static QUrl geoUrl(const Coordinate &to, const QString &name);

    // Every request, oldest first.
    QList<Request> requests() const { return m_requests; }

private:
    QList<Request> m_requests;
};

} // namespace vantro
