// An offer from the push channel until its card is painted: the payload given to the
// shell's remote-notification event (the dispatch with its sound, the shown mark
// written through, the card made, filled and laid out over the home screen), then the
// card's area painted; beside painting an empty widget of the card's size, A and B in
// turn in the same run. Each offer has a fresh bkId; between offers the card and its
// mark are taken away again, outside the timing, so that every offer meets the same
// home screen and the same preferences file.
#include "LaunchedHome.h"

#include "orders/NewOrderView.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sandbox/PushCommand.h"
#include "session/LocationManager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

using namespace vantro;
using Clock = std::chrono::steady_clock;
using bench::median;

constexpr int kOffers = 300;

struct Medians {
    double card = 0;        // seconds, the payload to the painted card
    double dispatch = 0;    // of which the event until the card is made and laid out
    double empty = 0;
};

AppDelegate *g_delegate = nullptr;
MainVC *g_home = nullptr;
Medians g_medians;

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

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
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
    });
}
