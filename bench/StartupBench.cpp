// The whole process: from the exec of the real program to its window's first painted
// frame (the home screen), and to its exit right after, beside bare 375 x 667 widget
// programs started the same way: the bare window (vantro-bare-window) and the bare
// window showing one Chinese label in the program's font (vantro-bare-window --label).
// All run offscreen in the same throwaway home, with the same environment, in turn; the
// medians and their ratios are printed at the end. With VANTRO_BENCH_EARLIER_PROGRAM
// naming another build of the program, that one runs in turn with them too.
#include "ChildProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

struct Program {
    const char *name;
    std::string path;
    std::vector<std::string> arguments;
    std::vector<double> firstFrames, exits;
};

// Runs a program to its end; nullopt when it did not report its first frame or failed.
std::optional<Launch> launch(const Program &program)
{
    std::optional<Clock::time_point> firstFrame;
    const bench::ChildRun run = bench::runChild(program.path.c_str(), g_environment, [&](const std::string &text) {
        if (!firstFrame && text.find("first frame\n") != std::string::npos)
            firstFrame = Clock::now();
    }, program.arguments);
    if (!firstFrame || !run.exitedCleanly)
        return std::nullopt;
    return Launch{std::chrono::duration<double>(*firstFrame - run.started).count(),
                  std::chrono::duration<double>(run.ended - run.started).count()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<Program> g_programs;

void BM_ProcessStartup_ProgramAndBareWindows(benchmark::State &state)
{
    // One of each first, for the page cache and the font cache.
    for (const Program &program : g_programs) {
        if (!launch(program)) {
            state.SkipWithError((std::string(program.name) + " did not report its first frame").c_str());
            return;
        }
    }
    for (auto _ : state) {
        double total = 0;
        for (Program &program : g_programs) {
            const auto run = launch(program);
            if (!run) {
                state.SkipWithError((std::string(program.name) + " did not report its first frame").c_str());
                return;
            }
            program.firstFrames.push_back(run->firstFrame);
            program.exits.push_back(run->exit);
            total += run->exit;
        }
        state.SetIterationTime(total);
    }
    for (const Program &program : g_programs) {
        state.counters[std::string(program.name) + "_first_frame_ms"] = median(program.firstFrames) * 1e3;
        state.counters[std::string(program.name) + "_exit_ms"] = median(program.exits) * 1e3;
    }
}
BENCHMARK(BM_ProcessStartup_ProgramAndBareWindows)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    char home[] = "/tmp/vantro-startup-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    g_environment = bench::childEnvironment(home, {{"VANTRO_BENCH_FIRST_FRAME", "1"}});
    g_programs = {{"vantro", VANTRO_PROGRAM, {}, {}, {}},
                  {"bare", VANTRO_BARE_WINDOW_PROGRAM, {}, {}, {}},
                  {"label", VANTRO_BARE_WINDOW_PROGRAM, {"--label"}, {}, {}}};
    if (const char *earlier = std::getenv("VANTRO_BENCH_EARLIER_PROGRAM"); earlier && *earlier)
        g_programs.push_back({"earlier", earlier, {}, {}, {}});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code error;
    std::filesystem::remove_all(home, error);
    const Program &program = g_programs[0], &bare = g_programs[1], &label = g_programs[2];
    if (program.firstFrames.size() != size_t(kRuns))
        return 1;
    std::printf("medians of %d runs each, interleaved:\n", kRuns);
    for (const auto &[what, pick] : {std::pair{"first frame", &Program::firstFrames}, std::pair{"exit", &Program::exits}}) {
        const double p = median(program.*pick), b = median(bare.*pick), l = median(label.*pick);
        std::printf("  %-11s  vantro %.1f ms; bare window %.1f ms: %.2fx; bare window with a label %.1f ms: %.2fx\n",
                    what, p * 1e3, b * 1e3, p / b, l * 1e3, p / l);
        if (g_programs.size() > 3) {
            const double e = median(g_programs[3].*pick);
            std::printf("  %-11s  earlier build %.1f ms: this build is %.2fx of it\n", what, e * 1e3, p / e);
        }
    }
    return 0;
}
