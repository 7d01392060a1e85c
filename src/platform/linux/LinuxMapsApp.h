#pragma once

#include "platform/MapsApp.h"

#include <QList>

namespace vantro {

// This machine has no map app: a request for directions is kept and noted on the console.
class LinuxMapsApp : public MapsApp {
public:
    struct Request {
        Coordinate to;
        QString name;
    };

    void openDirections(const Coordinate &to, const QString &name) override;

    // Every request, oldest first.
    QList<Request> requests() const { return m_requests; }

private:
    QList<Request> m_requests;
};

} // namespace vantro
