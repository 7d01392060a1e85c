#pragma once

#include "platform/linux/PositionBackend.h"

namespace vantro {

// The position module's backend: Qt Positioning's NMEA source and the system's default one.
class QtPositionBackend : public PositionBackend {
public:
    std::unique_ptr<Source> nmeaReplay(QIODevice *device, FixHandler fix, ErrorHandler error) override;
    std::unique_ptr<Source> systemSource(FixHandler fix, ErrorHandler error) override;
};

} // namespace vantro
