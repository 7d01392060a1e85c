// A reply of 100 current bookings until the home screen's visible rows are painted by
// the event loop, as the program paints them (the reload only marks what changed; the
// loop's next turns lay out and paint the window), as a share of a 60 Hz frame. Over loopback the request itself costs as much as what
// follows it, so it is taken out: in turn with each reload of the home screen
// (request, reply mapped, rows applied, the table laid out and painted) the same
// request goes through the same request path with the same reply bytes, but mapped
// by a function that reads nothing. The difference of the medians is the time from
// the reply bytes reaching the mapping to the painted rows.
#include "LaunchedHome.h"

#include "net/HttpUtil.h"
#include "orders/OMClientList.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>

namespace {

using namespace vantro;
using Clock = std::chrono::steady_clock;
using bench::median;

// Each iteration adds one sample to both series, so 200 is also the sample count. With an even
// count bench::median() takes the upper middle sample, index 100 of the sorted 200.
constexpr int kReloads = 200;
constexpr int kRows = 100;
constexpr double kFrameMs = 1000.0 / 60;

// Both stay in seconds, as the clock differences give them, and are multiplied by 1e3 only where
// they are reported.
struct Medians {
    double reload = 0;      // seconds
    double request = 0;
};

// Benchmark functions receive nothing but their State, so the home screen goes in and the results
// come out through these globals. main() sets g_home before it runs the benchmarks; the screen
// belongs to the launch, so the pointer is good only inside that callback.
MainVC *g_home = nullptr;
Medians g_medians;
qsizetype g_replyBytes = 0;
int g_visibleRows = 0;

// The rows differ in id, number, street number and passenger, so no two are alike. Row 7 gets bkId
// BK202401150007, mobile 13900000007, num 1 + 7 % 4 = 4 and usrId C1007.
QByteArray hundredRows()
{
    QJsonArray rows;
    for (int i = 0; i < kRows; ++i) {
        rows.append(QJsonObject{{"bkId", QStringLiteral("BK20240115%1").arg(i, 4, 10, QLatin1Char('0'))},
                                {"driId", "D10001"},
                                {"driName", QStringLiteral("王师傅")},
                                {"fromAddr", QStringLiteral("郑州市金水区花园路与农业路交叉口%1号").arg(i)},
                                {"fromArea", QStringLiteral("金水区")},
                                {"fromX", "34.7725"},
                                {"fromY", "113.6810"},
                                {"mobile", QStringLiteral("139000%1").arg(i, 5, 10, QLatin1Char('0'))},
                                {"num", 1 + i % 4},
                                {"price", 50},
                                {"radio", 5000},
                                {"remark", ""},
                                {"toAddr", QStringLiteral("开封市龙亭区开封站")},
                                {"toArea", QStringLiteral("龙亭区")},
                                {"toX", "34.7792"},
                                {"toY", "114.3380"},
                                {"usrId", QStringLiteral("C%1").arg(1000 + i)},
                                {"usrName", QStringLiteral("乘客%1").arg(i)},
                                {"goTime", "20240115093000"}});
    }
    const QJsonObject reply{{"success", true}, {"code", 0}, {"msg", ""}, {"count", kRows}, {"data", rows}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Polls instead of sleeping: without WaitForMoreEvents, processEvents() returns when nothing is
// pending and done is asked again, so no wake-up delay enters the measured time.
void spinUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Notes each paint of a widget of the window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window)
            ++paints;
        return false;
    }

private:
    QWidget *m_window;
};

// Turns the loop until it has painted the window and returned from that turn, so that
// the whole of the paint and its flush are done; false after a second without.
bool spinUntilPainted(PaintWatch &watch, int paintsBefore)
{
    QDeadlineTimer deadline(1000);
    while (watch.paints == paintsBefore) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void BM_HundredRowsToPaintedRows_AndTheRequestAlone(benchmark::State &state)
{
    TableView *table = g_home->tableView();
    const QString url = AppSettings::current().ServerBaseURL + QStringLiteral("dri/unComplete.shtml");
    std::vector<double> reloads, requests;
    PaintWatch watch(g_home->view()->window());
    for (auto _ : state) {
        // The home screen's reload, until the loop has painted its visible rows.
        const auto before = g_home->clientInfo;
        const auto start = Clock::now();
        g_home->loadLatestOrders();
        spinUntil([&] { return g_home->clientInfo != before; });
        if (!spinUntilPainted(watch, watch.paints)) {
            state.SkipWithError("the rows were not painted");
            return;
        }
        const auto reloaded = Clock::now();

        // The same request and reply, mapped by nothing.
        bool answered = false;
        const auto requestStart = Clock::now();
        HttpUtil::instance().startNormalAsyncAction(
            url, {}, [](const QByteArray &) { return std::make_shared<BaseModel>(); },
            [&](std::shared_ptr<BaseModel>) { answered = true; }, [&](const QString &) { answered = true; },
            HttpRequestType::Post, true);
        spinUntil([&] { return answered; });
        const auto requested = Clock::now();

        const double a = std::chrono::duration<double>(reloaded - start).count();
        const double b = std::chrono::duration<double>(requested - requestStart).count();
        reloads.push_back(a);
        requests.push_back(b);
        state.SetIterationTime(a + b);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!g_home->clientInfo || g_home->clientInfo->data.size() != kRows)
        state.SkipWithError("the rows did not arrive");
    g_visibleRows = table->visibleCells().size();
    g_medians = {median(reloads), median(requests)};
    const double share = (g_medians.reload - g_medians.request) * 1e3 / kFrameMs;
    state.counters["reload_ms"] = g_medians.reload * 1e3;
    state.counters["request_alone_ms"] = g_medians.request * 1e3;
    state.counters["frame_share"] = share;
    state.counters["visible_rows"] = g_visibleRows;
}
BENCHMARK(BM_HundredRowsToPaintedRows_AndTheRequestAlone)
    ->Iterations(kReloads)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const QByteArray reply = hundredRows();
    g_replyBytes = reply.size();
    return bench::runWithHome(
        argc, argv, [&](sandbox::StandIn &standIn) { standIn.reply("dri/unComplete.shtml", sandbox::Reply::json(reply)); },
        [](AppDelegate &, MainVC &home) {
            g_home = &home;
            auto driver = std::make_shared<OMLoginInfo>();
            driver->success = true;
            driver->token = QStringLiteral("T-BENCH");
            driver->mobile = QStringLiteral("13800138000");
            UserAction::instance().setUserLoginInfo(driver);

            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            const double mapped = (g_medians.reload - g_medians.request) * 1e3;
            std::printf("medians of %d reloads of %d rows (%lld bytes), %d rows visible, interleaved:\n", kReloads,
                        kRows, static_cast<long long>(g_replyBytes), g_visibleRows);
            std::printf("  request to painted rows %.3f ms (%.2f of a 60 Hz frame)\n", g_medians.reload * 1e3,
                        g_medians.reload * 1e3 / kFrameMs);
            std::printf("  the request alone       %.3f ms (%.2f of a frame)\n", g_medians.request * 1e3,
                        g_medians.request * 1e3 / kFrameMs);
            std::printf("  reply mapped to painted rows %.3f ms: %.2f of a 60 Hz frame (16.7 ms)\n", mapped,
                        mapped / kFrameMs);
        });
}
