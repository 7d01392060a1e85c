// A page of ten top-ups, from the reply to the page painted, in the top-up history:
// loaded onto 290 cards already held (the list scrolled to its end, where the
// load-more starts) beside the first page of ten onto an empty list, in turn in the
// same run. Over loopback the request itself costs as much as what follows it, so it
// is taken out: in turn with both, the same request goes through the same request path
// with the same reply bytes, mapped by a function that reads nothing. The difference
// of the medians is the time from the reply reaching the mapping to the painted page,
// given as a share of a 60 Hz frame.
#include "Measures.h"
#include "OffscreenWidgetsMain.h"

#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/OMChargeHistData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace vantro;
using bench::median;
using bench::turnUntil;
using Clock = std::chrono::steady_clock;

constexpr int kHeld = 290;
constexpr int kPage = 10;
constexpr double kFrameMs = 1000.0 / 60;

QByteArray pageOfTen()
{
    QJsonArray rows;
    for (int i = 0; i < kPage; ++i)
        rows.append(QJsonObject{{"amount", 50}, {"confirmTime", 20261215093000LL + i},
                                {"sourceId", QStringLiteral("VT20261215%1").arg(i, 6, 10, QLatin1Char('0'))}});
    return QJsonDocument(QJsonObject{{"success", true}, {"code", 0}, {"msg", ""}, {"count", 300}, {"data", rows}})
        .toJson(QJsonDocument::Compact);
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_TopUpPageOnto290Cards_BesideTheFirstPage(benchmark::State &state)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const char *dir : {"config", "data", "cache"})
        QDir(home.path()).mkpath(QString::fromLatin1(dir));
    installLinuxPlatform();

    sandbox::StandIn standIn;
    standIn.setCompression(false);
    standIn.reply(QStringLiteral("dri/getFeeList.shtml"), sandbox::Reply::json(pageOfTen()));
    if (!standIn.start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    AppSettings::current().ServerBaseURL = standIn.serviceUrl();
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-BENCH");
    UserAction::instance().setUserLoginInfo(driver);

    ViewController::setAnimationsEnabled(false);
    {
        Window window;
        window.makeMain();
        auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        auto history = std::make_shared<ChargeHistoryVC>();
        nav->pushViewController(history, false);
        TableView *table = history->tableView();
        if (!turnUntil([&] { return history->ds.size() == kPage && !nav->isInTransition(); })) {
            state.SkipWithError("the first page did not come");
            return;
        }
        const auto first = history->ds;
        const QString url = AppSettings::current().ServerBaseURL + QStringLiteral("dri/getFeeList.shtml");

        std::vector<double> onto290, firstPage, alone;
        for (auto _ : state) {
            // 290 cards held, scrolled to the end; the next page from there.
            history->ds.clear();
            while (history->ds.size() < kHeld)
                history->ds.append(first);
            history->begin = kHeld - kPage;
            table->reloadData();
            layoutIfNeeded(history->view());
            table->scrollToRowAtIndexPath({kHeld - 1, 0}, false);
            table->repaint();
            auto start = Clock::now();
            history->loadMore(kHeld);
            if (!turnUntil([&] { return history->ds.size() == kHeld + kPage; }))
                break;
            layoutIfNeeded(history->view());
            table->scrollToRowAtIndexPath({kHeld + kPage - 1, 0}, false);
            table->repaint();
            onto290.push_back(seconds(start, Clock::now()));

            // The first page onto an empty list.
            history->ds.clear();
            table->reloadData();
            table->repaint();
            start = Clock::now();
            history->loadMore(0);
            if (!turnUntil([&] { return history->ds.size() == kPage; }))
                break;
            layoutIfNeeded(history->view());
            table->repaint();
            firstPage.push_back(seconds(start, Clock::now()));

            // The same request and reply, mapped by nothing.
            bool answered = false;
            start = Clock::now();
            HttpUtil::instance().startNormalAsyncAction(
                url, {{QStringLiteral("begin"), QStringLiteral("0")}, {QStringLiteral("end"), QStringLiteral("10")}},
                [](const QByteArray &) { return std::make_shared<BaseModel>(); },
                [&](std::shared_ptr<BaseModel>) { answered = true; }, [&](const QString &) { answered = true; },
                HttpRequestType::Post, true);
            turnUntil([&] { return answered; });
            alone.push_back(seconds(start, Clock::now()));
            state.SetIterationTime(onto290.back() + firstPage.back() + alone.back());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const double a = median(onto290), b = median(firstPage), r = median(alone);
        state.counters["onto_290_ms"] = a * 1e3;
        state.counters["first_page_ms"] = b * 1e3;
        state.counters["request_alone_ms"] = r * 1e3;
        state.counters["onto_290_frame_share"] = (a - r) * 1e3 / kFrameMs;
        state.counters["first_page_frame_share"] = (b - r) * 1e3 / kFrameMs;
        std::printf("medians of %zu runs, interleaved; reply to painted page, the request taken out:\n", onto290.size());
        std::printf("  a page onto %d cards  %.3f ms: %.2f of a 60 Hz frame\n", kHeld, (a - r) * 1e3, (a - r) * 1e3 / kFrameMs);
        std::printf("  the first page of %d   %.3f ms: %.2f of a 60 Hz frame\n", kPage, (b - r) * 1e3, (b - r) * 1e3 / kFrameMs);
        std::printf("  (the request alone %.3f ms)\n", r * 1e3);
        nav->popToRootViewControllerAnimated(false);
        history.reset();
    }
    UserAction::instance().setUserLoginInfo(nullptr);
    standIn.stop();
    shutdownLinuxPlatform();
}
BENCHMARK(BM_TopUpPageOnto290Cards_BesideTheFirstPage)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenWidgets(argc, argv);
}
