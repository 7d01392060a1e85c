#pragma once

#include "home/HomeScreenTest.h"
#include "orders/CustomerPostionView.h"
#include "orders/DistanceAnnoView.h"
#include "orders/RouteAnnotation.h"
#include "platform/AppSettings.h"
#include "platform/MapView.h"
#include "platform/PointMark.h"
#include "platform/linux/LinuxMapClient.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ProgressOverlay.h"
#include "sandbox/StandIn.h"
#include "support/ScriptedMapService.h"
#include "support/FakeMapsApp.h"
#include "support/FakeUrlOpener.h"

#include <QApplication>

#include <functional>

namespace vantro::test {

// The map client of the map screens' tests: positions as FakeMapClient gives them,
// addresses and routes over HTTP from the stand-in map service.
class StandInMapClient : public FakeMapClient {
public:
    std::unique_ptr<MapGeocoder> createGeocoder() override { return m_linux.createGeocoder(); }
    std::unique_ptr<MapRouteSearch> createRouteSearch() override
    {
        std::unique_ptr<MapRouteSearch> search = m_linux.createRouteSearch();
        QObject::connect(search.get(), &MapRouteSearch::drivingSearchResult, search.get(), [this] { ++routeResults; });
        return search;
    }

    int routeResults = 0;   // reported by the searches made here, each as its user took it in

private:
    LinuxMapClient m_linux{LinuxPositionSettings{}};
};

// The home screen as launched, with the driver logged in, the map service on a
// loopback stand-in of its own (scriptable per request) and the pick-up map or the
// trip map opened from the current bookings.
class MapScreen : public HomeScreen {
protected:
    void SetUp() override
    {
        HomeScreen::SetUp();
        map = std::make_shared<StandInMapClient>();
        Platform::get().map = map;
        urls = std::dynamic_pointer_cast<FakeUrlOpener>(Platform::get().urls.shared());
        mapsApp = std::dynamic_pointer_cast<FakeMapsApp>(Platform::get().mapsApp.shared());
        ASSERT_TRUE(urls && mapsApp);
        ASSERT_TRUE(maps.start());
    }

    void TearDown() override
    {
        HomeScreen::TearDown();     // the map wrapper, and its searches in flight, end here
        maps.stop();
    }

    // Answers the map service's requests instead of the stand-in's own table.
    void scriptMap(ScriptedMapService::Script fn) { maps.script(std::move(fn)); }

    // A route of one straight step of that length, from the first point to the second.
    void scriptRouteOf(int metres)
    {
        scriptMap([this, metres](const sandbox::RecordedRequest &request) {
            if (!request.path.endsWith(QLatin1String("/route")))
                return maps.tableAnswer(request);
            return sandbox::Reply::json(
                R"({"paths":[{"distance":)" + QByteArray::number(metres) +
                R"(,"points":{"type":"LineString","coordinates":[[113.6253,34.7466],[113.681,34.7725]]},)"
                R"("instructions":[{"text":"到达目的地","distance":)" + QByteArray::number(metres) +
                R"(,"interval":[0,1]}]}]})");
        });
    }

    // The map service's requests of that kind ("geocode", "route"), in order.
    std::vector<sandbox::RecordedRequest> mapRequests(const QString &kind) const
    {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto &request : maps.standIn().requests()) {
            if (request.path == QStringLiteral("/map/") + kind)
                found.push_back(request);
        }
        return found;
    }

    // The "point" values of a map request.
    static QStringList pointsOf(const sandbox::RecordedRequest &request)
    {
        QStringList points;
        for (const auto &[name, value] : request.queryFields) {
            if (name == QLatin1String("point"))
                points << value;
        }
        return points;
    }

    // A row of "dri/unComplete.shtml" with its pick-up point and destination.
    static QByteArray placedRow(const char *bkId, const char *name, const char *mobile, const char *fromAddr,
                                const char *fromX, const char *fromY, const char *toAddr = "开封站",
                                const char *toX = "34.7946", const char *toY = "114.3555")
    {
        return QByteArray(R"({"bkId":")") + bkId + R"(","usrName":")" + name + R"(","mobile":")" + mobile +
               R"(","fromAddr":")" + fromAddr + R"(","fromX":")" + fromX + R"(","fromY":")" + fromY +
               R"(","toAddr":")" + toAddr + R"(","toX":")" + toX + R"(","toY":")" + toY +
               R"(","goTime":"20240115093000","num":1})";
    }

    // The driver on duty with these rows on the home screen.
    void launchWithRows(std::initializer_list<QByteArray> items)
    {
        launch();
        logIn();
        loadRows(rows(items));
    }

    std::shared_ptr<OMClientListData> homeRow(int index) const { return home->clientInfo->data.at(index); }

    // The driver's position reaches the screen (the fake client answers on the clock's
    // next turn) and the route to the target is drawn.
    void locateAndDrawRoute(MapView *mapView)
    {
        const size_t before = mapRequests(QStringLiteral("route")).size();
        clock().advance(0);
        ASSERT_TRUE(waitUntil([&] { return mapRequests(QStringLiteral("route")).size() > before && !mapView->overlays().isEmpty(); }));
    }

    // The marks on the map that are route marks of that type.
    static int routeMarks(MapView *mapView, int type)
    {
        int count = 0;
        for (const auto &mark : mapView->annotations()) {
            if (const auto route = std::dynamic_pointer_cast<RouteAnnotation>(mark); route && route->type() == type)
                ++count;
        }
        return count;
    }

    // The plain marks: the distance bubble's.
    static QList<std::shared_ptr<PointMark>> distanceMarks(MapView *mapView)
    {
        QList<std::shared_ptr<PointMark>> marks;
        for (const auto &mark : mapView->annotations()) {
            if (!std::dynamic_pointer_cast<RouteAnnotation>(mark))
                marks << mark;
        }
        return marks;
    }

    static ActionSheet *sheet() { return qApp ? findTopLevel<ActionSheet>() : nullptr; }

    template <class Widget>
    static Widget *findTopLevel()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = top->findChild<Widget *>(); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    void pressCancel() { tap(QTAlertViewUtil::instance().alertView()->btnCancel()); }

    std::shared_ptr<StandInMapClient> map;
    std::shared_ptr<FakeUrlOpener> urls;
    std::shared_ptr<FakeMapsApp> mapsApp;
    ScriptedMapService maps;
};

} // namespace vantro::test
