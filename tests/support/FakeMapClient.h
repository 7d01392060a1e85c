#pragma once

#include "platform/MapClient.h"
#include "platform/MapEngine.h"
#include "platform/MapLocationService.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <ostream>

namespace vantro::test {

// The map client for tests. The engine records its keys and reports a settable
// network state from inside start(). The location service answers each start with
// one position report on the next turn of the platform clock (advance(0)), unless
// the test makes it never answer; the test can also deliver reports by hand.
class FakeMapClient : public MapClient {
public:
    static constexpr Coordinate defaultPosition{34.7466, 113.6253};

    class Engine : public MapEngine {
    public:
        explicit Engine(FakeMapClient *client) : m_client(client) {}
        bool start(const QString &accessKey) override;

    private:
        QPointer<FakeMapClient> m_client;
    };

    class LocationService : public MapLocationService {
    public:
        explicit LocationService(FakeMapClient *client) : m_client(client) {}
        void setAllowsBackgroundUpdates(bool allowed) override { m_background = allowed; }
        void startUserLocationService() override;
        void stopUserLocationService() override;
        bool isUpdating() const override { return m_updating; }

        bool allowsBackgroundUpdates() const { return m_background; }
        int starts() const { return m_starts; }
        int stops() const { return m_stops; }

    private:
        QPointer<FakeMapClient> m_client;
        bool m_updating = false;
        bool m_background = false;
        int m_starts = 0;
        int m_stops = 0;
    };

    std::unique_ptr<MapEngine> createEngine() override;
    std::unique_ptr<MapLocationService> createLocationService() override;

    // What reports carry: a position, or none (std::nullopt) for a record without one.
    void setPosition(std::optional<Coordinate> position) { m_position = position; }
    std::optional<Coordinate> position() const { return m_position; }
    UserLocation userLocation() const;

    // false: starts are never answered (no position source, or one that hangs).
    void setAnswersStarts(bool answers) { m_answersStarts = answers; }

    // Reports now, whether or not the service was started (as a late report could).
    void deliverLocation() { deliver(userLocation(), false); }
    void deliverHeading() { deliver(userLocation(), true); }
    void deliver(const UserLocation &userLocation, bool asHeading = false);

    void setNetworkState(int state) { m_networkState = state; }
    QStringList startedKeys() const { return m_startedKeys; }

    // The last ones made (the wrapper owns them); nullptr before.
    LocationService *locationService() const { return m_locationService; }
    Engine *engine() const { return m_engine; }

private:
    std::optional<Coordinate> m_position = defaultPosition;
    bool m_answersStarts = true;
    int m_networkState = MapEngine::NetworkConnected;
    QStringList m_startedKeys;
    QPointer<LocationService> m_locationService;
    QPointer<Engine> m_engine;
};

} // namespace vantro::test

namespace vantro {

// Readable map records in test failures.
inline void PrintTo(const UserLocation &userLocation, std::ostream *os)
{
    if (userLocation.location)
        *os << "(" << userLocation.location->coordinate.latitude << ", " << userLocation.location->coordinate.longitude
            << ")";
    else
        *os << "(no location)";
    if (userLocation.heading)
        *os << " heading " << *userLocation.heading;
}

} // namespace vantro
