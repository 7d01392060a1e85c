#pragma once

#include "orders/BaiduMapUtil.h"
#include "orders/RouteMapVC.h"
#include "platform/AppSettings.h"
#include "platform/MapGeocoder.h"
#include "platform/MapRouteSearch.h"
#include "platform/MapView.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxMapClient.h"
#include "sandbox/StandIn.h"
#include "support/ScriptedMapService.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace vantro::test {

// A map screen as the two real ones use the base: it tells its map view where the
// bubble goes, and notes what the wrapper hands it.
class RouteScreen : public RouteMapVC {
public:
    void setDistanceSum(qint64 sum) override
    {
        sums.push_back(sum);
        RouteMapVC::setDistanceSum(sum);
    }

    MapView *mapView = nullptr;
    Coordinate target;
    std::vector<qint64> sums;
    int distanceViews = 0;

protected:
    void addDistanceView() override
    {
        ++distanceViews;
        placeDistanceMark(mapView, target);
    }
};

// The wrapper with the real Linux geocoder and route search against the stand-in
// map service on loopback; a test may script the service's answers instead.
class RouteScreenFixture : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(maps.start());
        Platform::get().map = std::make_shared<LinuxMapClient>(LinuxPositionSettings{});
        BaiduMapUtil::resetInstance();
        QObject::connect(util().routeSearchService(), &MapRouteSearch::drivingSearchResult,
                         [this](const MapRouteSearch::Result &r) {
                             lastRoute = r;
                             ++routeResults;
                         });
        QObject::connect(util().baiduSearchService(), &MapGeocoder::reverseGeocodeResult,
                         [this](const MapGeocoder::ReverseResult &) { ++addressResults; });
    }

    void TearDown() override
    {
        // The searches in flight end with the wrapper's search objects.
        BaiduMapUtil::resetInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maps.stop();
        PlatformTest::TearDown();
    }

    static BaiduMapUtil &util() { return BaiduMapUtil::instance(); }

    void setScript(ScriptedMapService::Script fn) { maps.script(std::move(fn)); }

    // A screen with its map view, as a map screen shows it.
    struct Shown {
        std::shared_ptr<RouteScreen> screen = std::make_shared<RouteScreen>();
        std::unique_ptr<MapView> mapView = std::make_unique<MapView>();

        Shown()
        {
            mapView->resize(375, 600);
            mapView->setDelegate(screen.get());
            screen->mapView = mapView.get();
        }
        ~Shown()
        {
            if (mapView)
                mapView->setDelegate(nullptr);
        }
    };

    // Searches from..to for the shown screen, as the map screens do: the screen is the
    // context and gets the length.
    static void startRoute(Shown &shown, const Coordinate &from, const Coordinate &to)
    {
        RouteScreen *screen = shown.screen.get();
        util().startRouteSearchFrom(from, to, shown.mapView.get(), screen,
                                    [screen](qint64 sum) { screen->setDistanceSum(sum); });
    }

    // Searches from..to for the shown screen and waits for the result.
    bool drawRoute(Shown &shown, const Coordinate &from, const Coordinate &to)
    {
        shown.screen->target = to;
        const int before = routeResults;
        startRoute(shown, from, to);
        return waitUntil([&] { return routeResults > before; });
    }

    ScriptedMapService maps;
    int routeResults = 0;
    MapRouteSearch::Result lastRoute;      // as the search reported it
    int addressResults = 0;
};

} // namespace vantro::test
