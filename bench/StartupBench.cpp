// The whole process: from the exec of the real program to its window's first painted
// frame (the home screen), and to its exit right after, beside a bare 375 x 667 widget
// program (vantro-bare-window) started the same way. Both run offscreen in the same
// throwaway home, with the same environment, A and B in turn; the medians and their
// ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 21;     // of each program

struct Launch {
    double firstFrame = 0;     // seconds from the exec
    double exit = 0;
};

std::vector<std::string> g_environment;

// The caller's environment with a home of its own, offscreen, no session bus (so no
// secret store of this user's is read) and the first-frame hook on.
void prepareEnvironment(const std::string &home)
{
    const std::vector<std::pair<std::string, std::string>> set = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/config"},
        {"XDG_DATA_HOME", home + "/data"},
        {"XDG_CACHE_HOME", home + "/cache"},
        {"XDG_RUNTIME_DIR", home},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"VANTRO_BENCH_FIRST_FRAME", "1"},
    };
    const char *dropped[] = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "VANTRO_POSITION"};
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(set.begin(), set.end(), [&](const auto &s) { return s.first == name; });
        const bool drop = std::any_of(std::begin(dropped), std::end(dropped), [&](const char *d) { return name == d; });
        if (!replaced && !drop)
            g_environment.push_back(text);
    }
    for (const auto &[name, value] : set)
        g_environment.push_back(name + "=" + value);
}

// Runs a program to its end; nullopt when it did not report its first frame or failed.
std::optional<Launch> launch(const char *program)
{
    std::vector<char *> envp;
    for (std::string &entry : g_environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};

    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::optional<Clock::time_point> firstFrame;
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, size_t(n));
        if (!firstFrame && text.find("first frame\n") != std::string::npos)
            firstFrame = Clock::now();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = Clock::now();
    if (!firstFrame || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Launch{std::chrono::duration<double>(*firstFrame - start).count(),
                  std::chrono::duration<double>(end - start).count()};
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
    prepareEnvironment(home);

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
