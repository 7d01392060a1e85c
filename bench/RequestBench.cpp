// One request through the request path on loopback, beside bare Qt requests to the
// same stand-in: with one client kept across requests (as the path does) and with a
// fresh client each time. The stand-in runs in a process of its own
// (vantro-request-server) and sends its replies uncompressed, so that neither its
// serving nor decompression hides what the path itself costs. The three go in turn,
// 2,000 rounds, the order turning each round; each is timed on the wall clock and on
// this process's CPU clock (all its threads). The ratios over the kept bare client are
// printed at the end. A fresh client's thread ends a little after the client itself:
// the fresh variant waits for it, so that its end is counted with it and not in the
// variant that comes next.
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/FilePaths.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxReachability.h"
#include "platform/linux/QtClock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kRounds = 2000;

// The log file goes to a folder of its own, as on the device. The folders' names are
// made once, as the program's own paths make them, so that the path pays for its log
// and not for this stand-in of the paths.
class TempPaths : public vantro::FilePaths {
public:
    QString libraryDir() const override { return m_library; }
    QString documentsDir() const override { return m_documents; }

private:
    QTemporaryDir m_dir;
    QString m_library = QDir(m_dir.path()).filePath("Library");
    QString m_documents = QDir(m_dir.path()).filePath("Documents");
};

QString g_serviceUrl;
const QByteArray body = "mobile=13800138000&no=RID-1&type=1";

bool pathRequest()
{
    static const QString url = g_serviceUrl + "usr/setEqNo.shtml";
    static const QVariantMap fields{{"type", 1}, {"no", "RID-1"}, {"mobile", "13800138000"}};
    QEventLoop loop;
    bool ok = false;
    vantro::HttpUtil::instance().startNormalAsyncAction<vantro::BaseModel>(
        url, fields,
        [&](std::shared_ptr<vantro::BaseModel> reply) {
            ok = reply && reply->success;
            loop.quit();
        },
        [&](const QString &) { loop.quit(); }, vantro::HttpRequestType::Post, true);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

bool bareRequest(QNetworkAccessManager &client)
{
    QNetworkRequest request(QUrl(g_serviceUrl + "usr/setEqNo.shtml"));
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    QEventLoop loop;
    QNetworkReply *reply = client.post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    benchmark::DoNotOptimize(reply->readAll());
    reply->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

// This process's threads.
int threadCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Variant {
    const char *name;
    std::function<bool()> request;
    double wall = 0, cpu = 0;     // seconds in all
};

struct Totals {
    std::array<double, 3> wall{}, cpu{};
    bool done = false;
} g_totals;

void BM_Request_PathAndBareClientsInTurn(benchmark::State &state)
{
    QNetworkAccessManager kept;
    std::array<Variant, 3> variants{{
        {"path", pathRequest},
        {"kept", [&] { return bareRequest(kept); }},
        {"fresh", [] {
            const int threads = threadCount();
            bool ok = false;
            {
                QNetworkAccessManager fresh;
                ok = bareRequest(fresh);
            }
            while (threadCount() > threads)
                std::this_thread::yield();
            return ok;
        }},
    }};
    // One of each first, for the connections and the first-use costs.
    for (Variant &v : variants) {
        if (!v.request()) {
            state.SkipWithError("a request failed");
            return;
        }
    }
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (int k = 0; k < 3; ++k) {
                Variant &v = variants[size_t((round + k) % 3)];
                const auto wallStart = std::chrono::steady_clock::now();
                const double cpuStart = processCpuSeconds();
                const bool ok = v.request();
                v.cpu += processCpuSeconds() - cpuStart;
                v.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
                if (!ok) {
                    state.SkipWithError("a request failed");
                    return;
                }
            }
        }
    }
    for (size_t i = 0; i < variants.size(); ++i) {
        g_totals.wall[i] = variants[i].wall / kRounds;
        g_totals.cpu[i] = variants[i].cpu / kRounds;
        state.counters[std::string(variants[i].name) + "_us"] = g_totals.wall[i] * 1e6;
        state.counters[std::string(variants[i].name) + "_cpu_us"] = g_totals.cpu[i] * 1e6;
    }
    g_totals.done = true;
}
BENCHMARK(BM_Request_PathAndBareClientsInTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

// The stand-in's process, its standard input and output on pipes.
struct Server {
    pid_t pid = 0;
    int input = -1;
};

bool startServer(Server &server)
{
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char *argv[] = {const_cast<char *>(VANTRO_REQUEST_SERVER_PROGRAM), nullptr};
    const int spawned = posix_spawn(&server.pid, VANTRO_REQUEST_SERVER_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    server.input = in[1];
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    g_serviceUrl = QString::fromStdString(line);
    return g_serviceUrl.startsWith(QLatin1String("http://"));
}

void stopServer(Server &server)
{
    if (server.input >= 0)
        close(server.input);
    if (server.pid > 0)
        waitpid(server.pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vantro-bench");
    Server server;
    if (!startServer(server)) {
        stopServer(server);
        return 1;
    }
    vantro::AppSettings::current().ServerBaseURL = g_serviceUrl;
    // The program's own clock and reachability probe, which every request asks.
    vantro::Platform::get().paths = std::make_shared<TempPaths>();
    vantro::Platform::get().clock = std::make_shared<vantro::QtClock>();
    vantro::Platform::get().reachability = std::make_shared<vantro::LinuxReachability>();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vantro::Platform::get() = vantro::Platform{};
    stopServer(server);
    if (!g_totals.done)
        return 1;
    const auto &t = g_totals;
    std::printf("means of %d requests each, in turn, the stand-in in its own process:\n", kRounds);
    std::printf("  wall         path %.1f us, kept bare client %.1f us: %.2fx; fresh bare client %.1f us: %.2fx\n",
                t.wall[0] * 1e6, t.wall[1] * 1e6, t.wall[0] / t.wall[1], t.wall[2] * 1e6, t.wall[2] / t.wall[1]);
    std::printf("  process CPU  path %.1f us, kept bare client %.1f us: %.2fx; fresh bare client %.1f us: %.2fx\n",
                t.cpu[0] * 1e6, t.cpu[1] * 1e6, t.cpu[0] / t.cpu[1], t.cpu[2] * 1e6, t.cpu[2] / t.cpu[1]);
    return 0;
}
