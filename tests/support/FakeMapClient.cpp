/*
 * Simulates the map engine and the location service without a real map. The client holds the
 * settings and the list of keys, while the engine and service point back to it and do nothing
 * through it once it is gone. Position reports come either from a start, by way of the platform
 * clock, or directly through deliver().
 */
#include "support/FakeMapClient.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace vantro::test {

bool FakeMapClient::Engine::start(const QString &accessKey)
{
    if (!m_client)
        return false;
    m_client->m_startedKeys << accessKey;
    Q_EMIT networkStateChanged(m_client->m_networkState);
    // An empty key fails, but only after it was recorded and the network state reported.
    return !accessKey.isEmpty();
}

void FakeMapClient::LocationService::startUserLocationService()
{
    ++m_starts;
    m_updating = true;
    if (!m_client || !m_client->m_answersStarts)
        return;
    Platform::get().clock->singleShot(0, this, [this] {
        // Checked again when the timer fires, as the service may have been stopped since; the
        // position is also read only now.
        if (m_updating && m_client)
            Q_EMIT userLocationUpdated(m_client->userLocation());
    });
}

void FakeMapClient::LocationService::stopUserLocationService()
{
    ++m_stops;
    m_updating = false;
}

std::unique_ptr<MapEngine> FakeMapClient::createEngine()
{
    auto engine = std::make_unique<Engine>(this);
    // A guarded pointer: the caller owns the engine, and engine() becomes null once it is
    // destroyed.
    m_engine = engine.get();
    return engine;
}

std::unique_ptr<MapLocationService> FakeMapClient::createLocationService()
{
    auto service = std::make_unique<LocationService>(this);
    m_locationService = service.get();
    return service;
}

UserLocation FakeMapClient::userLocation() const
{
    UserLocation userLocation;
    if (m_position)
        userLocation.location = UserLocation::Location{*m_position};
    return userLocation;
}

void FakeMapClient::deliver(const UserLocation &userLocation, bool asHeading)
{
    // Without a living service there is nothing to emit from, so the report is dropped.
    if (!m_locationService)
        return;
    if (asHeading)
        Q_EMIT m_locationService->userHeadingUpdated(userLocation);
    else
        Q_EMIT m_locationService->userLocationUpdated(userLocation);
}

} // namespace vantro::test
