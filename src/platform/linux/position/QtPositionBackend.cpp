/*
 * Wraps either a replay of NMEA data or the system's default position source in a
 * QtPositionSource, which takes over the Qt object and both handlers. The C entry lends out one
 * static backend that callers must not delete.
 */
#include "platform/linux/position/QtPositionBackend.h"

#include "platform/linux/position/QtPositionSource.h"

#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

#include <type_traits>
#include <utility>

namespace vantro {

std::unique_ptr<PositionBackend::Source> QtPositionBackend::nmeaReplay(QIODevice *device, FixHandler fix,
                                                                       ErrorHandler error)
{
    // Simulation mode replays the records at the pace of their own time stamps.
    auto nmea = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
    // The device has to be set before updates start.
    nmea->setDevice(device);
    return std::make_unique<QtPositionSource>(std::move(nmea), std::move(fix), std::move(error));
}

std::unique_ptr<PositionBackend::Source> QtPositionBackend::systemSource(FixHandler fix, ErrorHandler error)
{
    std::unique_ptr<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createDefaultSource(nullptr));
    // Qt gives null when it has no default source, and the caller gets null in turn.
    if (!source)
        return nullptr;
    return std::make_unique<QtPositionSource>(std::move(source), std::move(fix), std::move(error));
}

} // namespace vantro

extern "C" __attribute__((visibility("default"))) vantro::PositionBackend *vantro_position_backend()
{
    static vantro::QtPositionBackend backend;
    return &backend;
}

// The entry has the type the platform resolves it as.
static_assert(std::is_same_v<decltype(&vantro_position_backend), vantro::PositionBackendEntry>);
