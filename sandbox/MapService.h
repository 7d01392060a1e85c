#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sandbox {

class StandIn;
struct RecordedRequest;
struct Reply;

// The stand-in map service, in the shapes of the GraphHopper API's geocoding and
// routing (only what the app reads, and a little more):
//
//     GET <prefix>geocode?reverse=true&point=<lat>,<lon>[&key=K]
//         {"hits":[{"name":"二七广场","point":{"lat":..,"lng":..},"country":"中国",...}],"locale":"zh"}
//     GET <prefix>route?point=<lat>,<lon>&point=<lat>,<lon>&profile=car&points_encoded=false[&key=K]
//         {"paths":[{"distance":..,"time":..,"points":{"type":"LineString","coordinates":[[lon,lat],...]},
//                    "instructions":[{"text":..,"distance":..,"interval":[from,to],...}]}]}
//
// Places are the named places of a small table around Zhengzhou, Kaifeng and
// Luoyang within 50 km of the point, nearest first, at most five. A route goes in
// three straight steps, along the first point's latitude to half-way, along that
// longitude to the second point's latitude, then on to the second point, and
// ends with "到达目的地". A request that does not fit gets 400 and a "message".
// Thread-safe: the server's threads call it.
class MapService {
public:
    static constexpr int maxPlaces = 5;
    static constexpr double placeRadiusMeters = 50000.0;
    static constexpr int pointsPerStep = 5;     // both ends included

    MapService();

    // Adds the routes under prefix on the stand-in, before it starts.
    void mount(StandIn &standIn, const std::string &prefix = "/map/");

    // When not empty, a request without this key is refused (401). Default: empty.
    void setAccessKey(const QString &key);

    // The answer to a request of the service, by its path's last part ("geocode",
    // "route"); for tests that wrap the service.
    Reply answer(const RecordedRequest &request) const;

    // The named places of the table, as the tiles write them on the map.
    struct NamedPlace {
        QString name;
        double lat;
        double lon;
    };
    static std::vector<NamedPlace> places();

    // Metres between two points given in degrees, on a sphere.
    static double distanceMeters(double lat1, double lon1, double lat2, double lon2);

private:
    struct State {
        mutable std::mutex mutex;
        QString accessKey;

        QString key() const
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return accessKey;
        }
    };
    std::shared_ptr<State> m_state;     // shared with the routes, which may outlive us
};

} // namespace sandbox
