// One request through the request path on loopback, beside bare Qt requests to the
// same in-process stand-in: with a fresh client each time and with one client kept
// across requests (as the path does). The stand-in sends its replies uncompressed,
// so that decompression does not hide what the path itself costs.

#include "platform/AppSettings.h"
#include "net/HttpUtil.h"
#include "platform/FilePaths.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxReachability.h"
#include "platform/linux/QtClock.h"
#include "sandbox/StandIn.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <memory>

namespace {

// The log file goes to a folder of its own, as on the device.
class TempPaths : public vantro::FilePaths {
public:
    QString libraryDir() const override { return QDir(m_dir.path()).filePath("Library"); }
    QString documentsDir() const override { return QDir(m_dir.path()).filePath("Documents"); }

private:
    QTemporaryDir m_dir;
};

sandbox::StandIn *service = nullptr;
const QByteArray body = "mobile=13800138000&no=RID-1&type=1";

void BM_HttpUtilRequest(benchmark::State &state)
{
    const QString url = vantro::AppSettings::current().ServerBaseURL + "usr/setEqNo.shtml";
    const QVariantMap fields{{"type", 1}, {"no", "RID-1"}, {"mobile", "13800138000"}};
    for (auto _ : state) {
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
        if (!ok)
            state.SkipWithError("request failed");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_HttpUtilRequest)->Unit(benchmark::kMicrosecond);

void bareRequest(benchmark::State &state, QNetworkAccessManager &client)
{
    QNetworkRequest request(QUrl(service->serviceUrl() + "usr/setEqNo.shtml"));
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    QEventLoop loop;
    QNetworkReply *reply = client.post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        state.SkipWithError("request failed");
    benchmark::DoNotOptimize(reply->readAll());
    reply->deleteLater();
}

void BM_BareRequestFreshClient(benchmark::State &state)
{
    for (auto _ : state) {
        QNetworkAccessManager client;
        bareRequest(state, client);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BareRequestFreshClient)->Unit(benchmark::kMicrosecond);

void BM_BareRequestKeptClient(benchmark::State &state)
{
    QNetworkAccessManager client;
    for (auto _ : state) {
        bareRequest(state, client);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BareRequestKeptClient)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vantro-bench");
    sandbox::StandIn standIn;
    standIn.reply("usr/setEqNo.shtml", sandbox::Reply::success());
    standIn.setCompression(false);
    if (!standIn.start())
        return 1;
    service = &standIn;
    vantro::AppSettings::current().ServerBaseURL = standIn.serviceUrl();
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
    standIn.stop();
    return 0;
}
