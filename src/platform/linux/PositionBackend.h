#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace vantro {

// What the position module (Qt Positioning, loaded on first use) gives the location
// service: an NMEA log replayed and the system's own position source. Main thread only.
class PositionBackend {
public:
    // A valid position report.
    struct Fix {
        double latitude = 0;
        double longitude = 0;
        std::optional<double> heading;      // degrees, when the source gives one
    };
    using FixHandler = std::function<void(const Fix &fix)>;
    // What went wrong, as the source tells it.
    using ErrorHandler = std::function<void(const QString &error)>;

    // A position source; destroying it stops it.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void startUpdates() = 0;
        virtual void stopUpdates() = 0;
    };

    virtual ~PositionBackend() = default;

    // The NMEA sentences read from device (which must outlive the source), replayed at
    // the pace of their times.
    virtual std::unique_ptr<Source> nmeaReplay(QIODevice *device, FixHandler fix, ErrorHandler error) = 0;
    // The system's default source; nullptr when it has none.
    virtual std::unique_ptr<Source> systemSource(FixHandler fix, ErrorHandler error) = 0;
};

// The name of the module's one exported function, which returns its backend (owned by
// the module, alive until the process ends).
inline constexpr char kPositionBackendEntry[] = "vantro_position_backend";
using PositionBackendEntry = PositionBackend *(*)();

} // namespace vantro
