#pragma once

// One of the benchmarks' programs run as a child process, offscreen in a throwaway home
// with nothing of this user's, its standard output read to its end. Header only: each
// benchmark binary is one source file.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

// The caller's environment with a home of its own, offscreen, no session bus (so no
// secret store of this user's is read), no display, no fixed position, and extra.
inline std::vector<std::string> childEnvironment(const std::string &home,
                                                 const std::vector<std::pair<std::string, std::string>> &extra)
{
    std::vector<std::pair<std::string, std::string>> set = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/config"},
        {"XDG_DATA_HOME", home + "/data"},
        {"XDG_CACHE_HOME", home + "/cache"},
        {"XDG_RUNTIME_DIR", home},
        {"QT_QPA_PLATFORM", "offscreen"},
    };
    set.insert(set.end(), extra.begin(), extra.end());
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

struct ChildRun {
    bool exitedCleanly = false;     // spawned, ran to its end and exited with 0
    std::string output;             // its standard output; its errors go nowhere
    std::chrono::steady_clock::time_point started, ended;     // right before the spawn, right after the exit
};

// Runs program to its end; onOutput, if given, sees the output read so far after each read.
inline ChildRun runChild(const char *program, std::vector<std::string> environment,
                         const std::function<void(const std::string &)> &onOutput = {},
                         std::vector<std::string> arguments = {})
{
    ChildRun run;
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
    std::vector<char *> argv{const_cast<char *>(program)};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    run.started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }

    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, size_t(n));
        if (onOutput)
            onOutput(run.output);
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ended = std::chrono::steady_clock::now();
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
