// The cut of a log file left at 200 MB, in time and in the peak memory that the
// process grows by: the cut as the log does it (pieces, never the whole file), the
// same file read whole as text and its half written back, and a plain copy of the
// second half's bytes, which any cut must at least do.

#include "net/LogFileCut.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr qint64 logBytes = 200 * 1024 * 1024;

// Log lines with some Chinese in them, as the request path writes.
QByteArray sampleLog()
{
    const QByteArray line = "2024-01-15-09-00-00 HttpUtil::startNormalAsyncAction [Line 210] REQUEST URL:"
                            "http://127.0.0.1:18480/api/dri/unComplete.shtml,param:{token=***} 郑州东站 开封站\n";
    QByteArray bytes;
    bytes.reserve(logBytes);
    while (bytes.size() + line.size() <= logBytes)
        bytes += line;
    bytes += QByteArray(logBytes - bytes.size(), 'x');
    return bytes;
}

struct Fixture {
    QTemporaryDir dir;
    QString original = QDir(dir.path()).filePath("original.txt");
    QString log = QDir(dir.path()).filePath("y_log.txt");

    Fixture()
    {
        QFile file(original);
        if (file.open(QIODevice::WriteOnly))
            file.write(sampleLog());
    }
    void restore()
    {
        QFile::remove(log);
        QFile::copy(original, log);
    }
};

Fixture &fixture()
{
    static Fixture shared;
    return shared;
}

// Resident kilobytes, now or at the peak since the last reset.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long kb = 0;
    while (status >> name) {
        if (name == field) {
            status >> kb;
            return kb;
        }
        std::getline(status, name);
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

template <class Cut>
void measure(benchmark::State &state, Cut cut)
{
    Fixture &f = fixture();
    long grownKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.restore();
        resetPeak();
        const long before = statusKb("VmRSS:");
        state.ResumeTiming();
        cut(f.log);
        state.PauseTiming();
        grownKb = std::max(grownKb, statusKb("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_growth_MB"] = double(grownKb) / 1024;
}

void BM_CutOfA200MBLog(benchmark::State &state)
{
    measure(state, [](const QString &path) { vantro::LogFileCut::keepSecondHalf(path); });
}

void BM_CutReadingTheWholeFileAsText(benchmark::State &state)
{
    measure(state, [](const QString &path) {
        QFile whole(path);
        if (!whole.open(QIODevice::ReadOnly))
            return;
        const QString text = QString::fromUtf8(whole.readAll());
        whole.close();
        QSaveFile kept(path);
        if (kept.open(QIODevice::WriteOnly)) {
            kept.write(QStringView(text).mid(text.size() / 2).toUtf8());
            kept.commit();
        }
    });
}

void BM_CopyOfTheSecondHalfsBytes(benchmark::State &state)
{
    measure(state, [](const QString &path) {
        QFile whole(path);
        if (!whole.open(QIODevice::ReadOnly) || !whole.seek(whole.size() / 2))
            return;
        QSaveFile kept(path);
        if (!kept.open(QIODevice::WriteOnly))
            return;
        QByteArray piece(1 << 20, Qt::Uninitialized);
        for (qint64 read; (read = whole.read(piece.data(), piece.size())) > 0;)
            kept.write(piece.constData(), read);
        kept.commit();
    });
}

} // namespace

BENCHMARK(BM_CutOfA200MBLog)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CutReadingTheWholeFileAsText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyOfTheSecondHalfsBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
