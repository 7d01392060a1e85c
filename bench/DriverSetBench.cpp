// The driver settings: from the home screen's settings button tapped until the screen's
// first painted frame with its rows, and until the frame with the service's banner
// (its address asked of the stand-in, the picture from the loader's cache); then from
// a row tapped until its picker is painted. Beside each opening, in turn in the same
// run, an empty screen is pushed the same way (the login check, then the push from the
// top) until its first painted frame. Animations are off; every opening meets the
// same home screen, the screen taken away again outside the timing.
#include "LaunchedHome.h"

#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetLineCell.h"
#include "driver_centre/DriverSetVC.h"
#include "net/HttpUtil.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/PickerView.h"
#include "sandbox/BannerPicture.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/BaseViewController.h"
#include "ui/TextField.h"

#include <QEvent>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace vantro;
using Clock = std::chrono::steady_clock;
using bench::median;

constexpr int kOpenings = 100;
constexpr double kFrameMs = 1000.0 / 60;

// The moments widgets were painted while a measurement runs.
class PaintLog : public QObject {
public:
    struct Paint {
        const QObject *widget;
        Clock::time_point at;
        bool serviceBanner;     // an image view showing the stand-in's banner picture
    };
    std::vector<Paint> paints;

    // The first paint of the widget since the log was cleared, if any.
    const Paint *firstOf(const QObject *widget, bool banner = false) const
    {
        for (const Paint &p : paints) {
            if (p.widget == widget && (!banner || p.serviceBanner))
                return &p;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto *image = qobject_cast<const ImageView *>(watched);
            paints.push_back({watched, Clock::now(), image && image->image().size() == sandbox::BannerPicture::size});
        }
        return false;
    }
};

struct Medians {
    double rows = 0, banner = 0, empty = 0, picker = 0;   // seconds
};

AppDelegate *g_delegate = nullptr;
MainVC *g_home = nullptr;
PaintLog *g_log = nullptr;
Medians g_medians;

// False when the widget is not on the window (a bar item between two screens).
bool tapAt(QWidget *widget)
{
    Window *window = g_delegate->window();
    if (!widget || !window->isAncestorOf(widget))
        return false;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
    return true;
}

void turnUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::shared_ptr<ViewController> top()
{
    return g_delegate->ncRoot()->topViewController();
}

void backHome()
{
    g_delegate->ncRoot()->popToRootViewControllerAnimated(false);
    turnUntil([] {
        return g_delegate->ncRoot()->viewControllers().size() == 1 && !g_delegate->ncRoot()->isInTransition()
               && !g_delegate->window()->isInTransition();
    });
    bench::settle(*g_delegate->window(), 0);
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The empty screen pushed as the settings button pushes its screen; until its first frame.
double openEmptyScreen()
{
    g_log->paints.clear();
    auto empty = std::make_shared<BaseViewController>();
    const auto start = Clock::now();
    UserAction::loginIfNeedWhenSucceed([empty] { g_home->pushFromTop(empty); });
    turnUntil([&] { return empty->isViewLoaded() && g_log->firstOf(empty->view()); });
    const PaintLog::Paint *painted = empty->isViewLoaded() ? g_log->firstOf(empty->view()) : nullptr;
    return painted ? seconds(start, painted->at) : 0;
}

void BM_SettingsButtonToPaintedRowsAndBanner_AndEmptyScreen(benchmark::State &state)
{
    std::vector<double> rows, banner, empty;
    for (auto _ : state) {
        g_log->paints.clear();
        const auto start = Clock::now();
        if (!tapAt(g_home->rightBarItem()->view())) {
            state.SkipWithError("no settings button");
            break;
        }
        std::shared_ptr<DriverSetVC> screen;
        turnUntil([&] {
            screen = std::dynamic_pointer_cast<DriverSetVC>(top());
            return screen && g_log->firstOf(screen->cellLine()) && g_log->firstOf(screen->ivAd(), true);
        });
        const PaintLog::Paint *rowsPainted = screen ? g_log->firstOf(screen->cellLine()) : nullptr;
        const PaintLog::Paint *bannerPainted = screen ? g_log->firstOf(screen->ivAd(), true) : nullptr;
        if (!rowsPainted || !bannerPainted) {
            state.SkipWithError("the settings were not painted");
            break;
        }
        rows.push_back(seconds(start, rowsPainted->at));
        banner.push_back(seconds(start, bannerPainted->at));
        screen.reset();
        backHome();

        empty.push_back(openEmptyScreen());
        backHome();
        state.SetIterationTime(banner.back() + empty.back());
    }
    g_medians.rows = median(rows);
    g_medians.banner = median(banner);
    g_medians.empty = median(empty);
    state.counters["rows_ms"] = g_medians.rows * 1e3;
    state.counters["banner_ms"] = g_medians.banner * 1e3;
    state.counters["empty_screen_ms"] = g_medians.empty * 1e3;
}
BENCHMARK(BM_SettingsButtonToPaintedRowsAndBanner_AndEmptyScreen)
    ->Iterations(kOpenings)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RowTapToPaintedPicker(benchmark::State &state)
{
    if (!tapAt(g_home->rightBarItem()->view())) {
        state.SkipWithError("no settings button");
        return;
    }
    std::shared_ptr<DriverSetVC> screen;
    turnUntil([&] {
        screen = std::dynamic_pointer_cast<DriverSetVC>(top());
        return screen && !g_delegate->window()->isInTransition();
    });
    if (!screen) {
        state.SkipWithError("no settings screen");
        return;
    }
    bench::settle(*g_delegate->window(), 200);
    PickerInputBinding *input = PickerInputBinding::of(screen->tfInput());
    std::vector<double> picker;
    for (auto _ : state) {
        g_log->paints.clear();
        const auto start = Clock::now();
        tapAt(screen->cellSeats());
        turnUntil([&] { return g_log->firstOf(screen->pv()); });
        const PaintLog::Paint *painted = g_log->firstOf(screen->pv());
        if (!painted || !input->isFirstResponder()) {
            state.SkipWithError("no picker");
            break;
        }
        picker.push_back(seconds(start, painted->at));
        state.SetIterationTime(picker.back());
        screen->onCancel();
        turnUntil([&] { return !input->panel()->isVisible(); });
        QCoreApplication::processEvents();
    }
    g_medians.picker = median(picker);
    state.counters["picker_ms"] = g_medians.picker * 1e3;
    screen.reset();
    backHome();
}
BENCHMARK(BM_RowTapToPaintedPicker)->Iterations(kOpenings)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWithHome(argc, argv, {}, [](AppDelegate &delegate, MainVC &home) {
        g_delegate = &delegate;
        g_home = &home;
        PaintLog log;
        g_log = &log;
        QCoreApplication::instance()->installEventFilter(&log);

        // The sample driver logged in through the service, as the settings button asks.
        HttpUtil::instance().startNormalAsyncAction<OMLoginInfo>(
            AppSettings::current().ServerBaseURL + QStringLiteral("usr/login.shtml"),
            {{QStringLiteral("usrName"), QStringLiteral("13800138000")},
             {QStringLiteral("pwd"), QStringLiteral("123456")},
             {QStringLiteral("type"), QStringLiteral("1")}},
            [](std::shared_ptr<OMLoginInfo> reply) {
                if (reply && reply->success)
                    UserAction::instance().setUserLoginInfo(std::move(reply));
            },
            [](const QString &) {}, HttpRequestType::Post, false);
        turnUntil([] { return UserAction::isLogin(); });
        if (!UserAction::isLogin())
            return;

        // Once, outside the timing: the banner picture into the loader's cache.
        if (!tapAt(home.rightBarItem()->view()))
            return;
        turnUntil([] {
            auto screen = std::dynamic_pointer_cast<DriverSetVC>(top());
            return screen && screen->ivAd()->image().size() == sandbox::BannerPicture::size;
        });
        backHome();

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        QCoreApplication::instance()->removeEventFilter(&log);
        std::printf("medians of %d openings, each beside an empty screen pushed the same way:\n", kOpenings);
        std::printf("  empty screen to its first frame %.3f ms (%.0f%% of a 60 Hz frame)\n", g_medians.empty * 1e3,
                    100 * g_medians.empty * 1e3 / kFrameMs);
        std::printf("  settings button to the frame with the rows %.3f ms: %.1fx the empty screen, %.0f%% of a frame\n",
                    g_medians.rows * 1e3, g_medians.empty > 0 ? g_medians.rows / g_medians.empty : 0.0,
                    100 * g_medians.rows * 1e3 / kFrameMs);
        std::printf("  settings button to the frame with the cached banner %.3f ms: %.1fx, %.0f%% of a frame\n",
                    g_medians.banner * 1e3, g_medians.empty > 0 ? g_medians.banner / g_medians.empty : 0.0,
                    100 * g_medians.banner * 1e3 / kFrameMs);
        std::printf("  row tap to the painted picker %.3f ms: %.1fx the empty screen, %.0f%% of a frame\n",
                    g_medians.picker * 1e3, g_medians.empty > 0 ? g_medians.picker / g_medians.empty : 0.0,
                    100 * g_medians.picker * 1e3 / kFrameMs);
    });
}
