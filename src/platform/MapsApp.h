#pragma once

#include "platform/Coordinate.h"

#include <QString>

namespace vantro {

// The platform's own map app: asked for driving directions from the device's
// current location to a named place, with the traffic shown. It needs no probe
// first; it is always there.
class MapsApp {
public:
    virtual ~MapsApp() = default;
    virtual void openDirections(const Coordinate &to, const QString &name) = 0;
};

} // namespace vantro
