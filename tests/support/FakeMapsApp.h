#pragma once

#include "platform/MapsApp.h"

#include <QList>

namespace vantro::test {

// The platform's map app for tests: every request for directions is recorded.
class FakeMapsApp : public MapsApp {
public:
    struct Request {
        Coordinate to;
        QString name;
    };

    void openDirections(const Coordinate &to, const QString &name) override { requests << Request{to, name}; }

    QList<Request> requests;    // in order
};

} // namespace vantro::test
