// Peak memory of the program after a working day (vantro-working-day: the program as
// it starts, driven through the day by taps against the stand-in that this process
// runs) beside a bare 375 x 667 widget program (vantro-bare-window) at its first frame.
// Each runs as a child process offscreen in the same throwaway home with the same
// environment and reports its own peak resident set (VmHWM of /proc/self/status); the
// ratio is the program's over the bare window's.
#include "sandbox/BookingService.h"
#include "sandbox/MapService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include "ChildProgram.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Run {
    std::optional<long> peakKb;     // absent when the program failed or said nothing
    std::string output;
};

// Runs a program to its end and reads its "VmHWM <kB>" line.
Run runForPeak(const char *program, const std::vector<std::string> &environment)
{
    const bench::ChildRun child = bench::runChild(program, environment);
    Run run;
    run.output = child.output;
    const size_t at = run.output.find("VmHWM ");
    if (child.exitedCleanly && at != std::string::npos)
        run.peakKb = std::stol(run.output.substr(at + 6));
    return run;
}

void BM_WorkingDayPeakMemory_ProgramOverBareWindow(benchmark::State &state)
{
    QTemporaryDir home;
    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService push;
    sandbox::BookingService bookings(sample, push);
    sandbox::MapService map;
    sample.install(standIn);
    push.mount(standIn);
    bookings.install(standIn);
    map.mount(standIn);
    // The children's runtime folder is the home: the stand-in's admin secret goes there,
    // where the day's booking command reads it.
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    if (!home.isValid() || !standIn.start()) {
        state.SkipWithError("no throwaway home or no free loopback port");
        return;
    }
    // The stand-in's address and the ticket's file besides.
    const std::string homePath = home.path().toStdString();
    const auto environment = bench::childEnvironment(homePath, {
        {"VANTRO_BENCH_STANDIN", standIn.baseUrl().toStdString()},
        {"VANTRO_BENCH_PEAK_MEMORY", "1"},
        {"VANTRO_CAMERA", "file:" + homePath + "/ticket.png"},
    });
    Run day, bare;
    for (auto _ : state) {
        day = runForPeak(VANTRO_WORKING_DAY_PROGRAM, environment);
        bare = runForPeak(VANTRO_BARE_WINDOW_PROGRAM, environment);
    }
    standIn.stop();
    if (!day.peakKb || !bare.peakKb || *bare.peakKb <= 0) {
        state.SkipWithError(("a program did not report its peak: " + day.output + bare.output).c_str());
        return;
    }
    state.counters["day_peak_kB"] = double(*day.peakKb);
    state.counters["bare_peak_kB"] = double(*bare.peakKb);
    state.counters["ratio"] = double(*day.peakKb) / double(*bare.peakKb);
    std::printf("working day peak %ld kB, bare window peak %ld kB, ratio %.2f\n", *day.peakKb, *bare.peakKb,
                double(*day.peakKb) / double(*bare.peakKb));
}
BENCHMARK(BM_WorkingDayPeakMemory_ProgramOverBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
