// The base map under the pick-up map, in two measures, each beside its like:
// - a drag across the map with the route to the passenger and its two marks, the tiles
//   already in memory: the time of one drag step until its frame is painted, with the
//   base map and with the plain background; the "frame" counter is the share of one
//   60 Hz frame (16.7 ms) that it takes;
// - the first map shown with an empty tile cache against the loopback stand-in's tile
//   server, from the map view's making until every visible tile is painted, beside the
//   same with the tiles on disk (the next run).
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/LineOverlay.h"
#include "platform/LineOverlayView.h"
#include "platform/MapClient.h"
#include "platform/MapEngine.h"
#include "platform/MapLocationService.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/MapViewDelegate.h"
#include "platform/MarkView.h"
#include "platform/Platform.h"
#include "platform/PointMark.h"
#include "sandbox/StandIn.h"
#include "sandbox/TileService.h"

#include "OffscreenWidgetsMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

using namespace vantro;

// The driver at the stand-in's fixed position, the passenger at the sample pick-up.
constexpr Coordinate kDriver{34.7466, 113.6253};
constexpr Coordinate kPickUp{34.7725, 113.6810};

class QtTimersClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    void singleShot(int ms, const QObject *context, std::function<void()> fn) override
    {
        QTimer::singleShot(ms, context, std::move(fn));
    }
    std::shared_ptr<RepeatingTimer> repeating(int, const QObject *, std::function<void()>) override { return {}; }
};

class BenchMapClient : public MapClient {
public:
    std::unique_ptr<MapEngine> createEngine() override { return nullptr; }
    std::unique_ptr<MapLocationService> createLocationService() override { return nullptr; }
};

// The route line and the start and end marks as the map screens draw them.
class RouteDelegate : public MapViewDelegate {
public:
    MarkView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointMark> &annotation) override
    {
        auto *view = new MarkView(annotation, QString(), mapView);
        QPixmap image(24, 32);
        image.fill(QColor(0x2D, 0xC1, 0xA5));
        view->setImage(image);
        view->setCenterOffset({0, -16});
        return view;
    }
    std::unique_ptr<LineOverlayView> viewForOverlay(MapView *, const std::shared_ptr<LineOverlay> &overlay) override
    {
        auto view = std::make_unique<LineOverlayView>(overlay);
        view->setStrokeColor(QColor(255, 185, 105));
        view->setFillColor(QColor(255, 185, 105));
        view->setLineWidth(3);
        return view;
    }
};

// The stand-in's tiles in this process, and the map client of the benchmark.
struct TileStandIn {
    TileStandIn()
    {
        sandbox::TileService::mount(standIn);
        ok = standIn.start();
        AppSettings::current().MapTileURL = standIn.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png");
        Platform::get().clock = std::make_shared<QtTimersClock>();
        Platform::get().map = std::make_shared<BenchMapClient>();
    }
    ~TileStandIn()
    {
        Platform::get() = Platform{};
        AppSettings::reset();
    }
    sandbox::StandIn standIn;
    bool ok = false;
};

std::unique_ptr<MapView> pickUpMap(RouteDelegate &delegate)
{
    auto map = std::make_unique<MapView>();
    map->resize(375, 600);
    map->setDelegate(&delegate);
    // The stand-in's route: along the driver's latitude to half-way, up, then on.
    const double half = (kDriver.longitude + kPickUp.longitude) / 2;
    const Coordinate corners[] = {kDriver, {kDriver.latitude, half}, {kPickUp.latitude, half}, kPickUp};
    QList<MapPoint> points;
    for (const Coordinate &c : corners)
        points << MapPoint::forCoordinate(c);
    map->addOverlay(std::make_shared<LineOverlay>(points.constData(), int(points.size())));
    map->addAnnotation(std::make_shared<PointMark>(kDriver, QStringLiteral("起点")));
    map->addAnnotation(std::make_shared<PointMark>(kPickUp, QStringLiteral("终点")));
    map->setRegion({{(kDriver.latitude + kPickUp.latitude) / 2, (kDriver.longitude + kPickUp.longitude) / 2}, 0.04, 0.07});
    return map;
}

bool allTilesIn()
{
    QCoreApplication::sendPostedEvents();
    const QDeadlineTimer deadline(30000);
    while (Platform::get().map->tileLoader().pendingCount() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !deadline.hasExpired();
}

void send(MapView &map, QEvent::Type type, QPointF at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, map.mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&map, &event);
}

void BM_DragFrame(benchmark::State &state)
{
    const bool withTiles = state.range(0) != 0;
    QTemporaryDir cache;
    TileStandIn tiles;
    if (!tiles.ok) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    if (!withTiles)
        AppSettings::current().MapTileURL.clear();
    Platform::get().map->setTileLoader(new MapTileLoader(cache.path()));
    RouteDelegate delegate;
    auto map = pickUpMap(delegate);
    QPixmap canvas(map->size());

    // The finger goes left and right across the map, 5 points a step.
    double x = 50;
    double step = 5;
    const auto dragStep = [&] {
        if (x + step > 325 || x + step < 50)
            step = -step;
        x += step;
        send(*map, QEvent::MouseMove, {x, 300});
        QCoreApplication::sendPostedEvents();       // the turn of the loop: the tiles' refresh
        map->render(&canvas);
    };
    send(*map, QEvent::MouseButtonPress, {x, 300});
    // Once across and back first, so that every tile it passes is in memory.
    for (int i = 0; i < 2 * 275 / 5 + 2; ++i) {
        dragStep();
        if (!allTilesIn()) {
            state.SkipWithError("the tiles did not come");
            return;
        }
    }
    const int before = tiles.standIn.requestCount();
    for (auto _ : state) {
        dragStep();
        benchmark::DoNotOptimize(canvas);
    }
    send(*map, QEvent::MouseButtonRelease, {x, 300});
    if (tiles.standIn.requestCount() != before)
        state.SkipWithError("the drag fetched tiles: they were not all cached");
    map->setDelegate(nullptr);
    state.counters["frame"] = benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragFrame)->ArgName("tiles")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FirstMapUntilEveryTileIsPainted(benchmark::State &state)
{
    const bool warmDisk = state.range(0) != 0;
    TileStandIn tiles;
    if (!tiles.ok) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    RouteDelegate delegate;
    QTemporaryDir warm;
    if (warmDisk) {
        Platform::get().map->setTileLoader(new MapTileLoader(warm.path()));
        auto map = pickUpMap(delegate);
        if (!allTilesIn()) {
            state.SkipWithError("the tiles did not come");
            return;
        }
        map->setDelegate(nullptr);
    }
    int asked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cold = std::make_unique<QTemporaryDir>();
        const int before = tiles.standIn.requestCount();
        state.ResumeTiming();
        // A new run: a new loader, on the cache of the earlier run or an empty one.
        Platform::get().map->setTileLoader(new MapTileLoader(warmDisk ? warm.path() : cold->path()));
        auto map = pickUpMap(delegate);
        QPixmap canvas(map->size());
        if (!allTilesIn()) {
            state.SkipWithError("the tiles did not come");
            return;
        }
        map->render(&canvas);
        benchmark::DoNotOptimize(canvas);
        state.PauseTiming();
        asked = tiles.standIn.requestCount() - before;
        map->setDelegate(nullptr);
        map.reset();
        state.ResumeTiming();
    }
    state.counters["tiles fetched"] = asked;
}
BENCHMARK(BM_FirstMapUntilEveryTileIsPainted)->ArgName("warm_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenWidgets(argc, argv);
}
