#pragma once

#include "platform/Coordinate.h"

#include <QString>

namespace vantro {

// Where the Linux location service takes its positions from. A desktop rarely
// has a position source, so a simulated position is the default.
//
// The environment variable VANTRO_POSITION chooses:
//   unset or empty          the fixed position 34.7466,113.6253 (Zhengzhou)
//   "34.7466,113.6253"      a fixed position: latitude, longitude in degrees
//   "nmea:/path/file.nmea"  an NMEA log replayed at its own pace; once it has ended the
//                           car stays at its last position
//   "system"                the system's own position source (Qt Positioning)
// Anything else, and a log that cannot be read, falls back to the default fixed
// position with a console note that says what was wrong.
struct LinuxPositionSettings {
    enum class Source { Fixed, Nmea, System };

    static constexpr Coordinate defaultPosition{34.7466, 113.6253};
    static constexpr const char *environmentVariable = "VANTRO_POSITION";

    Source source = Source::Fixed;
    Coordinate fixedPosition = defaultPosition;
    QString nmeaFile;
    // While updating, a held position (the fixed one, or where a finished log
    // left the car) is reported this often.
    int heldReportIntervalMs = 1000;

    static LinuxPositionSettings fromEnvironment();
    static LinuxPositionSettings parse(const QString &text);
};

} // namespace vantro
