// A driving route of 50 steps and 500, 5,000 or 50,000 points, from the search's result
// to a painted map: the wrapper clears the map, adds the marks (the screen making their
// views), the line and the fit, then the map view paints with its mark views. The
// "frame" counter is the share of one 60 Hz frame (16.7 ms) that this takes.
#include "orders/BaiduMapUtil.h"
#include "orders/RouteMapVC.h"
#include "platform/Clock.h"
#include "platform/LineOverlay.h"
#include "platform/MapClient.h"
#include "platform/MapEngine.h"
#include "platform/MapLocationService.h"
#include "platform/MapPoint.h"
#include "platform/MapRouteSearch.h"
#include "platform/MapView.h"
#include "platform/Platform.h"

#include "OffscreenWidgetsMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmap>

#include <memory>

namespace {

using namespace vantro;

constexpr int kSteps = 50;

// Timers of the screens (the bubble's half second) are not part of the drawing.
class StillClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    void singleShot(int, const QObject *, std::function<void()>) override {}
    std::shared_ptr<RepeatingTimer> repeating(int, const QObject *, std::function<void()>) override { return {}; }
};

// Answers nothing itself: the benchmark hands the wrapper the result.
class HeldRouteSearch : public MapRouteSearch {
public:
    int drivingSearch(const MapRoute::Node &, const MapRoute::Node &, const QList<MapRoute::Node> &) override
    {
        return ++lastId;
    }
    int lastId = 0;
};

class BenchMapClient : public MapClient {
public:
    std::unique_ptr<MapEngine> createEngine() override { return nullptr; }
    std::unique_ptr<MapLocationService> createLocationService() override { return nullptr; }
    std::unique_ptr<MapRouteSearch> createRouteSearch() override { return std::make_unique<HeldRouteSearch>(); }
};

class BenchScreen : public RouteMapVC {};

// Steps eastward and northward in turn across Zhengzhou, each a straight run of points.
MapRoute makeRoute(int pointsPerStep)
{
    MapRoute route;
    Coordinate at{34.70, 113.55};
    route.starting = {QStringLiteral("我的位置"), at};
    for (int s = 0; s < kSteps; ++s) {
        MapRoute::Step step;
        step.entrance = at;
        step.instruction = QStringLiteral("沿第%1路行驶").arg(s + 1);
        step.direction = s % 2 ? 0 : 3;
        step.distance = 300;
        // The same 300 m a step, in as many points as asked.
        const double stride = 0.00003 * 100 / pointsPerStep;
        for (int p = 0; p < pointsPerStep; ++p) {
            step.points.append(MapPoint::forCoordinate(at));
            if (s % 2)
                at.latitude += stride;
            else
                at.longitude += stride;
        }
        route.steps.append(step);
    }
    route.terminal = {QStringLiteral("乘客位置"), at};
    return route;
}

void BM_RouteResultToPaintedMap(benchmark::State &state)
{
    const int pointsPerStep = int(state.range(0)) / kSteps;
    Platform::get().clock = std::make_shared<StillClock>();
    Platform::get().map = std::make_shared<BenchMapClient>();
    BaiduMapUtil::resetInstance();
    {
        auto screen = std::make_shared<BenchScreen>();
        MapView mapView;
        mapView.resize(375, 600);
        mapView.setDelegate(screen.get());
        auto *search = static_cast<HeldRouteSearch *>(BaiduMapUtil::instance().routeSearchService());
        MapRouteSearch::Result result;
        result.routes.append(makeRoute(pointsPerStep));
        QPixmap canvas(mapView.size());

        for (auto _ : state) {
            BaiduMapUtil::instance().startRouteSearchFrom({34.70, 113.55}, {34.74, 113.62}, &mapView, screen.get(),
                                                          [s = screen.get()](qint64 sum) { s->setDistanceSum(sum); });
            result.requestId = search->lastId;
            Q_EMIT search->drivingSearchResult(result);
            QCoreApplication::sendPostedEvents();
            mapView.render(&canvas);
            benchmark::DoNotOptimize(canvas);
        }
        if (mapView.annotations().size() != kSteps + 2 || mapView.overlays().value(0)->pointCount() != kSteps * pointsPerStep)
            state.SkipWithError("the route was not drawn");
        mapView.setDelegate(nullptr);
    }
    BaiduMapUtil::resetInstance();
    Platform::get() = Platform{};
    state.counters["frame"] = benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteResultToPaintedMap)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenWidgets(argc, argv);
}
