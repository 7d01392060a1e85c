// An offer from the push channel until its card is painted: the payload given to the
// shell's remote-notification event (the dispatch with its sound, the shown mark
// written through, the card made, filled and laid out over the home screen), then the
// card's area painted; beside painting an empty widget of the card's size, A and B in
// turn in the same run. Each offer has a fresh bkId; between offers the card and its
// mark are taken away again, outside the timing, so that every offer meets the same
// home screen and the same preferences file.
//
// Then 500 offers one after another, each card closed by its close button and left to
// the home screen as the program leaves it; only the shown mark is taken away between
// offers, outside the timing. Pushes 1-10 against 491-500 (the median of each ten): the
// time from the payload to the painted card, and the process's resident set and heap in
// use after each push.
#include "LaunchedHome.h"

#include "orders/NewOrderView.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sandbox/PushCommand.h"
#include "session/LocationManager.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <malloc.h>
#include <time.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace vantro;
using Clock = std::chrono::steady_clock;
using bench::median;

constexpr int kOffers = 300;
constexpr int kKeptOffers = 500;
constexpr int kSpan = 10;   // pushes 1-10 against the last ten

struct Medians {
    double card = 0;        // seconds, the payload to the painted card
    double dispatch = 0;    // of which the event until the card is made and laid out
    double empty = 0;
};

AppDelegate *g_delegate = nullptr;
MainVC *g_home = nullptr;
Medians g_medians;

struct Growth {
    double firstMs = 0, lastMs = 0;    // medians over the ten pushes
    double firstCpuMs = 0, lastCpuMs = 0;
    double firstRssKb = 0, lastRssKb = 0;
    double firstHeapKb = 0, lastHeapKb = 0;
};
Growth g_growth;

// This thread's processor time, which other processes on the machine do not lengthen.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The resident set in kB, or -1.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double heapInUseKb()
{
    return double(mallinfo2().uordblks) / 1024.0;
}

// The median of samples[from, from + count).
double medianOf(const std::vector<double> &samples, size_t from, size_t count)
{
    if (samples.size() < from + count)
        return 0;
    return median(std::vector<double>(samples.begin() + long(from), samples.begin() + long(from + count)));
}

QString bookingId(int n)
{
    return QStringLiteral("BKBENCH%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The notification as the push client hands it over: the sandbox's sample offer, its
// JSON under "from". A fixed time keeps its pick-up time the same in every run.
QVariantMap offerPayload(const QString &bkId)
{
    QJsonObject from = sandbox::PushCommand::sampleFrom("offer", QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
    from.insert("bkId", bkId);
    return {{"op", "bk_inf"},
            {"alert", QStringLiteral("您有新的订单")},
            {"from", QString::fromUtf8(QJsonDocument(from).toJson(QJsonDocument::Compact))}};
}

void BM_OfferToPaintedCard_AndEmptyWidgetPaint(benchmark::State &state)
{
    QWidget *view = g_home->view();
    QWidget empty;
    empty.resize(view->size());
    empty.show();
    QCoreApplication::processEvents();

    std::vector<double> card, dispatch, bare;
    int n = 0;
    for (auto _ : state) {
        const QString bkId = bookingId(++n);
        const QVariantMap payload = offerPayload(bkId);
        const auto start = Clock::now();
        g_delegate->application_didReceiveRemoteNotification_fetchCompletionHandler(payload, {});
        NewOrderView *shown = g_home->maOrderViews.isEmpty() ? nullptr : g_home->maOrderViews.back().data();
        if (!shown) {
            state.SkipWithError("no card");
            break;
        }
        const auto made = Clock::now();
        shown->repaint();
        const auto cardEnd = Clock::now();
        empty.repaint();
        const auto emptyEnd = Clock::now();

        const double a = std::chrono::duration<double>(cardEnd - start).count();
        const double b = std::chrono::duration<double>(emptyEnd - cardEnd).count();
        card.push_back(a);
        dispatch.push_back(std::chrono::duration<double>(made - start).count());
        bare.push_back(b);
        state.SetIterationTime(a + b);

        // The next offer meets the same screen and the same preferences.
        delete shown;
        g_home->maOrderViews.clear();
        Preferences &prefs = *Platform::get().preferences;
        prefs.remove(MainVC::shownOrderKey(bkId));
        prefs.sync();
        QCoreApplication::processEvents();
    }
    g_medians = {median(card), median(dispatch), median(bare)};
    state.counters["card_ms"] = g_medians.card * 1e3;
    state.counters["dispatch_ms"] = g_medians.dispatch * 1e3;
    state.counters["empty_widget_ms"] = g_medians.empty * 1e3;
    state.counters["ratio"] = g_medians.empty > 0 ? g_medians.card / g_medians.empty : 0;
}
BENCHMARK(BM_OfferToPaintedCard_AndEmptyWidgetPaint)->Iterations(kOffers)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FiveHundredOffersEachClosed_FirstTenAgainstLastTen(benchmark::State &state)
{
    std::vector<double> ms, cpuMs, rss, heap;
    int n = 0;
    for (auto _ : state) {
        const QString bkId = QStringLiteral("BKKEPT%1").arg(++n, 6, 10, QLatin1Char('0'));
        const QVariantMap payload = offerPayload(bkId);
        const auto start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        g_delegate->application_didReceiveRemoteNotification_fetchCompletionHandler(payload, {});
        NewOrderView *shown = g_home->maOrderViews.isEmpty() ? nullptr : g_home->maOrderViews.back().data();
        if (!shown) {
            state.SkipWithError("no card");
            break;
        }
        shown->repaint();
        const double cpuSeconds = threadCpuSeconds() - cpuStart;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);

        // The driver closes the card; the program runs on.
        shown->btnCloseOnClicked();
        Preferences &prefs = *Platform::get().preferences;
        prefs.remove(MainVC::shownOrderKey(bkId));
        prefs.sync();
        // A turn of the program's event loop, deferred deletions included.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ms.push_back(seconds * 1e3);
        cpuMs.push_back(cpuSeconds * 1e3);
        rss.push_back(double(residentKb()));
        heap.push_back(heapInUseKb());
    }
    const size_t last = ms.size() >= kSpan ? ms.size() - kSpan : 0;
    g_growth = {medianOf(ms, 0, kSpan),  medianOf(ms, last, kSpan),  medianOf(cpuMs, 0, kSpan),
                medianOf(cpuMs, last, kSpan), medianOf(rss, 0, kSpan), medianOf(rss, last, kSpan),
                medianOf(heap, 0, kSpan), medianOf(heap, last, kSpan)};
    state.counters["push_1_10_ms"] = g_growth.firstMs;
    state.counters["push_last10_ms"] = g_growth.lastMs;
    state.counters["rss_1_10_kB"] = g_growth.firstRssKb;
    state.counters["rss_last10_kB"] = g_growth.lastRssKb;
}
BENCHMARK(BM_FiveHundredOffersEachClosed_FirstTenAgainstLastTen)
    ->Iterations(kKeptOffers)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWithHome(argc, argv, {}, [](AppDelegate &delegate, MainVC &home) {
        g_delegate = &delegate;
        g_home = &home;
        // Measured from where the driver announced himself, as on duty.
        UserLocation driver;
        driver.location = UserLocation::Location{Coordinate{34.7466, 113.6253}};
        LocationManager::instance().setUserLocation(driver);

        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        std::printf("medians of %d offers, interleaved with the empty widget:\n", kOffers);
        std::printf("  offer to painted card %.3f ms, empty %dx%d widget painted %.3f ms: %.1fx\n",
                    g_medians.card * 1e3, home.view()->width(), home.view()->height(), g_medians.empty * 1e3,
                    g_medians.empty > 0 ? g_medians.card / g_medians.empty : 0.0);
        std::printf("  of which the event until the card is made %.3f ms (the sound started, the mark written through)\n",
                    g_medians.dispatch * 1e3);
        const auto ratio = [](double last, double first) { return first > 0 ? last / first : 0.0; };
        std::printf("%d offers, each card closed and kept as the program keeps it, pushes 1-%d against %d-%d:\n",
                    kKeptOffers, kSpan, kKeptOffers - kSpan + 1, kKeptOffers);
        std::printf("  push to painted card %.3f ms against %.3f ms: %.2fx\n", g_growth.firstMs, g_growth.lastMs,
                    ratio(g_growth.lastMs, g_growth.firstMs));
        std::printf("  of which the main thread's processor time %.3f ms against %.3f ms: %.2fx\n", g_growth.firstCpuMs,
                    g_growth.lastCpuMs, ratio(g_growth.lastCpuMs, g_growth.firstCpuMs));
        std::printf("  resident set %.0f kB against %.0f kB: %.3fx\n", g_growth.firstRssKb, g_growth.lastRssKb,
                    ratio(g_growth.lastRssKb, g_growth.firstRssKb));
        std::printf("  heap in use %.0f kB against %.0f kB: %.3fx (%.1f kB a push)\n", g_growth.firstHeapKb,
                    g_growth.lastHeapKb, ratio(g_growth.lastHeapKb, g_growth.firstHeapKb),
                    (g_growth.lastHeapKb - g_growth.firstHeapKb) / double(kKeptOffers - kSpan));
    });
}
