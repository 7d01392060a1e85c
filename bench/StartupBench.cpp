// From the program's start to the first painted frame of the home screen: the
// application delegate's launch (window, root stack, home screen) until the home
// screen's view has painted once, offscreen; beside a bare widget window of the same
// size shown the same way. The ratio of the two is printed at the end.
#include "app/AppDelegate.h"
#include "app/NavigationUtil.h"
#include "platform/linux/LinuxPlatform.h"
#include "ui/Theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace vantro;
using Clock = std::chrono::steady_clock;

// Notes the first paint of a widget with the given object name (or of one widget).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->objectName() == m_name)
            m_painted = true;
        return false;
    }

private:
    QString m_name;
    bool m_painted = false;
};

bool waitForPaint(const FirstPaint &paint)
{
    QDeadlineTimer deadline(10000);
    while (!paint.painted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return paint.painted();
}

void freeDeletedWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_StartupToFirstFrame_BareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        FirstPaint paint(QStringLiteral("bare"));
        const auto start = Clock::now();
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("bare"));
        window->resize(375, 667);
        window->show();
        if (!waitForPaint(paint)) {
            state.SkipWithError("the bare window never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        window.reset();
        freeDeletedWidgets();
    }
}
BENCHMARK(BM_StartupToFirstFrame_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame_HomeScreen(benchmark::State &state)
{
    for (auto _ : state) {
        FirstPaint paint(QStringLiteral("MainVC"));
        const auto start = Clock::now();
        auto delegate = std::make_unique<AppDelegate>();
        delegate->application_didFinishLaunchingWithOptions({});
        if (!waitForPaint(paint)) {
            state.SkipWithError("the home screen never painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        delegate.reset();
        freeDeletedWidgets();
    }
}
BENCHMARK(BM_StartupToFirstFrame_HomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The console report, and the home screen's time over the bare window's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One run each, or the mean of the repetitions.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (single || mean)
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void printRatio() const
    {
        const auto bare = m_seconds.find("BM_StartupToFirstFrame_BareWindow");
        const auto home = m_seconds.find("BM_StartupToFirstFrame_HomeScreen");
        if (bare == m_seconds.end() || home == m_seconds.end() || bare->second <= 0)
            return;
        std::printf("home screen / bare window: %.2f\n", home->second / bare->second);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    // As the program starts, but in a home of its own and without the session's
    // secret store, so that nothing of this user's is read or changed.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    NavigationUtil::install();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("vantro"));
    installLinuxPlatform();
    AppDelegate::installSystemFont();
    Theme::install();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    shutdownLinuxPlatform();
    return 0;
}
