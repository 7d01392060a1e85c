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

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The caller's environment with a home of its own, offscreen, no session bus (so no
// secret store of this user's is read), the stand-in's address and the ticket's file.
std::vector<std::string> childEnvironment(const std::string &home, const std::string &standIn)
{
    const std::vector<std::pair<std::string, std::string>> set = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/config"},
        {"XDG_DATA_HOME", home + "/data"},
        {"XDG_CACHE_HOME", home + "/cache"},
        {"XDG_RUNTIME_DIR", home},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"VANTRO_BENCH_STANDIN", standIn},
        {"VANTRO_BENCH_PEAK_MEMORY", "1"},
        {"VANTRO_CAMERA", "file:" + home + "/ticket.png"},
    };
    const char *dropped[] = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "VANTRO_POSITION"};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(set.begin(), set.end(), [&](const auto &s) { return s.first == name; });
        const bool drop = std::any_of(std::begin(dropped), std::end(dropped), [&](const char *d) { return name == d; });
        if (!replaced && !drop)
            environment.push_back(text);
    }
    for (const auto &[name, value] : set)
        environment.push_back(name + "=" + value);
    return environment;
}

struct Run {
    std::optional<long> peakKb;     // absent when the program failed or said nothing
    std::string output;
};

// Runs a program to its end and reads its "VmHWM <kB>" line.
Run runChild(const char *program, std::vector<std::string> environment)
{
    Run run;
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = run.output.find("VmHWM ");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos)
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
    if (!home.isValid() || !standIn.start()) {
        state.SkipWithError("no throwaway home or no free loopback port");
        return;
    }
    const auto environment = childEnvironment(home.path().toStdString(), standIn.baseUrl().toStdString());
    Run day, bare;
    for (auto _ : state) {
        day = runChild(VANTRO_WORKING_DAY_PROGRAM, environment);
        bare = runChild(VANTRO_BARE_WINDOW_PROGRAM, environment);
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
