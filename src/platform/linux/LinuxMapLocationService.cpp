/*
 * Reports the user's position from a fixed point, a replayed NMEA log or the system's source. Live
 * fixes arrive in positionUpdated(), while a timer calls reportHeld() to repeat a position that no
 * longer changes. Both emit the same signal, and only between start and stop. The source is
 * created on the first start and kept across later stops and starts.
 */
#include "platform/linux/LinuxMapLocationService.h"

#include "platform/Console.h"

#include <QFile>

namespace vantro {

LinuxMapLocationService::LinuxMapLocationService(LinuxPositionSettings settings, QObject *parent,
                                                 PositionModule &module)
    : MapLocationService(parent), m_settings(std::move(settings)), m_module(module)
{
    m_heldTimer.setInterval(m_settings.heldReportIntervalMs);
    connect(&m_heldTimer, &QTimer::timeout, this, &LinuxMapLocationService::reportHeld);
}

LinuxMapLocationService::~LinuxMapLocationService() = default;

void LinuxMapLocationService::setAllowsBackgroundUpdates(bool allowed)
{
    // A minimised window keeps running on a desktop: nothing else to do.
    m_allowsBackgroundUpdates = allowed;
}

void LinuxMapLocationService::startUserLocationService()
{
    if (m_updating)
        return;
    // Set before the source starts, because positionUpdated() drops a fix that arrives while this
    // is false.
    m_updating = true;
    if (ensureSource())
        m_source->startUpdates();
    m_heldTimer.start();
    // Gives the first held report without waiting a whole interval, yet after this call has
    // returned to its caller.
    QMetaObject::invokeMethod(this, &LinuxMapLocationService::reportHeld, Qt::QueuedConnection);
}

void LinuxMapLocationService::stopUserLocationService()
{
    if (!m_updating)
        return;
    m_updating = false;
    m_heldTimer.stop();
    if (m_source)
        m_source->stopUpdates();
}

bool LinuxMapLocationService::ensureSource()
{
    // One attempt is made per service: after a failure, later starts neither retry nor repeat the
    // console note.
    if (m_source || m_sourceTried)
        return m_source != nullptr;
    m_sourceTried = true;
    // A fixed position is served by the timer alone, so the position module is not asked for a
    // backend.
    if (m_settings.source == LinuxPositionSettings::Source::Fixed)
        return false;
    PositionBackend *backend = m_module.backend();
    if (!backend)
        return false;
    auto fix = [this](const PositionBackend::Fix &report) { positionUpdated(report); };
    auto error = [](const QString &error) { consoleNote(QStringLiteral("Position source error %1").arg(error)); };
    switch (m_settings.source) {
    case LinuxPositionSettings::Source::Fixed:
        return false;
    case LinuxPositionSettings::Source::Nmea: {
        auto *file = new QFile(m_settings.nmeaFile, this);
        if (!file->open(QIODevice::ReadOnly)) {
            consoleNote(QStringLiteral("%1: cannot read %2 (%3); no position is reported")
                            .arg(QLatin1String(LinuxPositionSettings::environmentVariable), m_settings.nmeaFile,
                                 file->errorString()));
            delete file;
            return false;
        }
        // Kept open as this object's child: the replay reads from it, and heldPosition() asks it
        // whether the log has been read to its end.
        m_nmeaFile = file;
        m_source = backend->nmeaReplay(file, fix, error);
        break;
    }
    case LinuxPositionSettings::Source::System:
        m_source = backend->systemSource(fix, error);
        if (!m_source) {
            consoleNote(QStringLiteral("No system position source"));
            return false;
        }
        break;
    }
    return true;
}

std::optional<UserLocation::Location> LinuxMapLocationService::heldPosition() const
{
    switch (m_settings.source) {
    case LinuxPositionSettings::Source::Fixed:
        return UserLocation::Location{m_settings.fixedPosition};
    case LinuxPositionSettings::Source::Nmea:
        // The replay has ended (all read, and no fix for a while, since the last
        // sentence may still be waiting for its time): the car stays where the log left it.
        if (m_nmeaFile && m_nmeaFile->atEnd() && m_lastFix && m_sinceLastFix.elapsed() >= m_settings.heldReportIntervalMs)
            return m_lastFix;
        return std::nullopt;
    case LinuxPositionSettings::Source::System:
        return std::nullopt;
    }
    return std::nullopt;
}

void LinuxMapLocationService::reportHeld()
{
    // The queued call from startUserLocationService() can still arrive after a stop.
    if (!m_updating)
        return;
    // A held position is sent without a heading, even where the last live fix had one.
    if (const auto position = heldPosition())
        Q_EMIT userLocationUpdated(UserLocation{*position, std::nullopt});
}

void LinuxMapLocationService::positionUpdated(const PositionBackend::Fix &fix)
{
    UserLocation userLocation;
    userLocation.location = UserLocation::Location{{fix.latitude, fix.longitude}};
    userLocation.heading = fix.heading;
    // Remembered even while stopped, and the clock restarts with each fix, so holding begins a
    // full interval after the latest one.
    m_lastFix = userLocation.location;
    m_sinceLastFix.start();
    if (m_updating)
        Q_EMIT userLocationUpdated(userLocation);
}

} // namespace vantro
