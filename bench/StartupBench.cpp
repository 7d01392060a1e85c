// The whole process: from the exec of the real program to its window's first painted
// frame (the home screen), and to its exit right after, beside a bare 375 x 667 widget
// program (vantro-bare-window) started the same way. Both run offscreen in the same
// throwaway home, with the same environment, A and B in turn; the medians and their
// ratios are printed at the end.
#include "ChildProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 21;     // of each program

struct Launch {
    double firstFrame = 0;     // seconds from the exec
    double exit = 0;
};

// The child's environment, with the first-frame hook on.
std::vector<std::string> g_environment;

// Runs a program to its end; nullopt when it did not report its first frame or failed.
std::optional<Launch> launch(const char *program)
{
    std::optional<Clock::time_point> firstFrame;
    const bench::ChildRun run = bench::runChild(program, g_environment, [&](const std::string &text) {
        if (!firstFrame && text.find("first frame\n") != std::string::npos)
            firstFrame = Clock::now();
    });
    if (!firstFrame || !run.exitedCleanly)
        return std::nullopt;
    return Launch{std::chrono::duration<double>(*firstFrame - run.started).count(),
                  std::chrono::duration<double>(run.ended - run.started).count()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
    double programFirstFrame = 0, programExit = 0, bareFirstFrame = 0, bareExit = 0;
};
std::optional<Medians> g_medians;

void BM_ProcessStartup_ProgramAndBareWindow(benchmark::State &state)
{
    // One of each first, for the page cache and the font cache.
    if (!launch(VANTRO_PROGRAM) || !launch(VANTRO_BARE_WINDOW_PROGRAM)) {
        state.SkipWithError("a program did not report its first frame");
        return;
    }
    std::vector<double> programFirst, programExit, bareFirst, bareExit;
    for (auto _ : state) {
        const auto program = launch(VANTRO_PROGRAM);
        const auto bare = launch(VANTRO_BARE_WINDOW_PROGRAM);
        if (!program || !bare) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
        programFirst.push_back(program->firstFrame);
        programExit.push_back(program->exit);
        bareFirst.push_back(bare->firstFrame);
        bareExit.push_back(bare->exit);
        state.SetIterationTime(program->exit + bare->exit);
    }
    const Medians m{median(programFirst), median(programExit), median(bareFirst), median(bareExit)};
    state.counters["vantro_first_frame_ms"] = m.programFirstFrame * 1e3;
    state.counters["bare_first_frame_ms"] = m.bareFirstFrame * 1e3;
    state.counters["vantro_exit_ms"] = m.programExit * 1e3;
    state.counters["bare_exit_ms"] = m.bareExit * 1e3;
    g_medians = m;
}
BENCHMARK(BM_ProcessStartup_ProgramAndBareWindow)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    char home[] = "/tmp/vantro-startup-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    g_environment = bench::childEnvironment(home, {{"VANTRO_BENCH_FIRST_FRAME", "1"}});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code error;
    std::filesystem::remove_all(home, error);
    if (g_medians) {
        const Medians &m = *g_medians;
        std::printf("medians of %d runs each, interleaved:\n", kRuns);
        std::printf("  first frame  vantro %.1f ms, bare window %.1f ms: %.2fx\n", m.programFirstFrame * 1e3,
                    m.bareFirstFrame * 1e3, m.programFirstFrame / m.bareFirstFrame);
        std::printf("  exit         vantro %.1f ms, bare window %.1f ms: %.2fx\n", m.programExit * 1e3,
                    m.bareExit * 1e3, m.programExit / m.bareExit);
    }
    return g_medians ? 0 : 1;
}
