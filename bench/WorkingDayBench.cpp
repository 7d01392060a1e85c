// Peak memory of the program after a working day (vantro-working-day: the program as
// it starts, linked with nothing else, driven through the day by taps against the
// stand-in that this process runs, which also books and writes the ticket when the
// program asks) beside bare 375 x 667 widget programs (vantro-bare-window) to their
// exit: the bare window, and the bare window with the banner picture and a Chinese
// label. Each runs as a child process offscreen in the same throwaway home with the
// same environment and reports its own peak resident set (VmHWM of /proc/self/status,
// the last it reports); the ratios are the program's over the bare windows'. The
// program's largest resident mappings at its end are printed too.
#include "sandbox/BookingCommand.h"
#include "sandbox/BookingService.h"
#include "sandbox/MapService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "sandbox/TicketCommand.h"

#include "ChildProgram.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Run {
    std::optional<long> peakKb;     // absent when the program failed or said nothing
    std::string output;
};

// Runs a program to its end and reads its last "VmHWM <kB>" line; answers its asks
// ("book", "ticket <bkId>") with answer.
Run runForPeak(const char *program, const std::vector<std::string> &environment,
               const std::function<void(const std::string &)> &answer = {}, std::vector<std::string> arguments = {})
{
    size_t seen = 0;
    const bench::ChildRun child = bench::runChild(program, environment, [&](const std::string &output) {
        for (size_t end; (end = output.find('\n', seen)) != std::string::npos; seen = end + 1) {
            if (answer)
                answer(output.substr(seen, end - seen));
        }
    }, std::move(arguments));
    Run run;
    run.output = child.output;
    const size_t at = run.output.rfind("VmHWM ");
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
    const std::string host = "127.0.0.1";     // where the stand-in listens
    const int port = standIn.port();
    const std::string ticketFile = homePath + "/ticket.png";
    std::string asked;
    auto answer = [&](const std::string &line) {
        std::ostringstream out, err;
        if (line == "book" && sandbox::BookingCommand::run({"book"}, host, port, out, err) != 0)
            asked += "book failed: " + err.str();
        if (line.rfind("ticket ", 0) == 0 &&
            sandbox::TicketCommand::run({"ticket", line.substr(7), ticketFile}, host, port, out, err) != 0)
            asked += "ticket failed: " + err.str();
    };
    Run day, bare, banner;
    for (auto _ : state) {
        day = runForPeak(VANTRO_WORKING_DAY_PROGRAM, environment, answer);
        bare = runForPeak(VANTRO_BARE_WINDOW_PROGRAM, environment);
        banner = runForPeak(VANTRO_BARE_WINDOW_PROGRAM, environment, {}, {"--label", "--banner", VANTRO_BANNER_PICTURE});
    }
    standIn.stop();
    if (!day.peakKb || !bare.peakKb || !banner.peakKb || *bare.peakKb <= 0 || *banner.peakKb <= 0) {
        state.SkipWithError(("a program did not report its peak: " + asked + day.output + bare.output).c_str());
        return;
    }
    const double d = double(*day.peakKb), b = double(*bare.peakKb), l = double(*banner.peakKb);
    state.counters["day_peak_kB"] = d;
    state.counters["bare_peak_kB"] = b;
    state.counters["banner_peak_kB"] = l;
    std::printf("working day peak %.0f kB; bare window %.0f kB: %.2fx; bare window with the banner and a label %.0f kB: "
                "%.2fx\n", d, b, d / b, l, d / l);
    std::printf("the working day's largest resident mappings at its end (kB):\n");
    std::istringstream lines(day.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("mapping ", 0) == 0)
            std::printf("  %s\n", line.c_str() + 8);
    }
}
BENCHMARK(BM_WorkingDayPeakMemory_ProgramOverBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
