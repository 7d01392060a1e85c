// A registration's upload: the registration's fields and four 2-megapixel photos' JPEG
// files posted to the loopback stand-in, from the start of the send to the reply, and
// the process's peak resident memory, through the document-photo upload (the photos
// written as private temporary files and streamed from them) beside a bare
// QHttpMultiPart post of the same files. Each variant runs in a process of its own (this
// binary again, as a child), A and B in turn; the medians and their ratios are printed.
#include "ChildProgram.h"

#include "account/DocumentUpload.h"
#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/linux/QtClock.h"
#include "platform/linux/XdgFilePaths.h"
#include "sandbox/StandIn.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using vantro::AppSettings;
using vantro::Platform;

constexpr int kRuns = 9;    // of each variant
const char *const kParts[4] = {"licImg", "carImg", "idImg", "insureImg"};

QVariantMap registrationFields()
{
    return {{"area", "郑州"}, {"code", "482913"}, {"driName", "李师傅"}, {"ln", "豫A12345"},
            {"mobile", "13900139000"}, {"pwd", "road-777"}, {"seats", "4"}, {"usrName", "李师傅"}};
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The child: one upload of the files in VANTRO_UPLOAD_FILES to VANTRO_UPLOAD_URL, then
// "<ms> <peak kB>" on its output.
int runChild(const QString &variant)
{
    int argc = 1;
    char name[] = "upload";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString files = qEnvironmentVariable("VANTRO_UPLOAD_FILES");
    AppSettings::current().ServerBaseURL = qEnvironmentVariable("VANTRO_UPLOAD_URL");
    Platform::get().clock = std::make_shared<vantro::QtClock>();
    Platform::get().paths = std::make_shared<vantro::XdgFilePaths>();

    bool ok = false;
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    if (variant == QLatin1String("ours")) {
        std::vector<vantro::DocumentUpload::Photo> photos;
        for (const char *part : kParts) {
            QFile file(QDir(files).filePath(QString::fromLatin1(part) + ".jpg"));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            photos.push_back({QString::fromLatin1(part), file.readAll()});
        }
        vantro::DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), registrationFields(), photos,
                                     [&](const QString &error, const QVariantMap &reply) {
                                         ok = error.isEmpty() && vantro::DocumentUpload::isAccepted(reply);
                                         done = true;
                                     });
    } else {
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const QVariantMap fields = registrationFields();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + it.key().toUtf8() + '"');
            part.setBody(it.value().toString().toUtf8());
            body->append(part);
        }
        for (const char *name : kParts) {
            auto *file = new QFile(QDir(files).filePath(QString::fromLatin1(name) + ".jpg"), body);
            if (!file->open(QIODevice::ReadOnly))
                return 1;
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"") + name + "\"; filename=\"" + name + ".jpg\"");
            part.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
            part.setBodyDevice(file);
            body->append(part);
        }
        auto *manager = new QNetworkAccessManager(&app);
        QNetworkReply *reply =
            manager->post(QNetworkRequest(QUrl(AppSettings::current().ServerBaseURL + "usr/addDriver.shtml")), body);
        body->setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, &app, [&, reply] {
            ok = reply->error() == QNetworkReply::NoError && reply->readAll().contains("\"success\":1");
            done = true;
        });
    }
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!ok)
        return 1;
    std::printf("%.3f %ld\n", ms, peakRssKb());
    return 0;
}

struct Sample {
    double ms = 0;
    double rssKb = 0;
};

std::vector<std::string> g_environment;
std::string g_self;

std::optional<Sample> upload(const char *variant)
{
    std::vector<std::string> environment = g_environment;
    environment.push_back(std::string("VANTRO_UPLOAD_CHILD=") + variant);
    const bench::ChildRun run = bench::runChild(g_self.c_str(), environment);
    Sample sample;
    if (!run.exitedCleanly || std::sscanf(run.output.c_str(), "%lf %lf", &sample.ms, &sample.rssKb) != 2)
        return std::nullopt;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_RegistrationUpload_OursAndBareMultipart(benchmark::State &state)
{
    upload("ours");     // the page cache, both ways
    upload("bare");
    std::vector<double> oursMs, bareMs, oursKb, bareKb;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const std::optional<Sample> ours = upload("ours");
            const std::optional<Sample> bare = upload("bare");
            if (!ours || !bare) {
                state.SkipWithError("an upload failed");
                return;
            }
            oursMs.push_back(ours->ms);
            bareMs.push_back(bare->ms);
            oursKb.push_back(ours->rssKb);
            bareKb.push_back(bare->rssKb);
        }
    }
    const double ms = median(oursMs), bms = median(bareMs), kb = median(oursKb), bkb = median(bareKb);
    state.counters["ours_reply_ms"] = ms;
    state.counters["bare_reply_ms"] = bms;
    state.counters["reply_time_ratio"] = ms / bms;
    state.counters["ours_peak_rss_kb"] = kb;
    state.counters["bare_peak_rss_kb"] = bkb;
    state.counters["peak_rss_ratio"] = kb / bkb;
    std::printf("registration upload, medians of %zu: ours %.1f ms, %.0f kB; bare QHttpMultiPart %.1f ms, %.0f kB;"
                " time ratio %.2f, peak RSS ratio %.2f\n",
                oursMs.size(), ms, kb, bms, bkb, ms / bms, kb / bkb);
}
BENCHMARK(BM_RegistrationUpload_OursAndBareMultipart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (const char *variant = std::getenv("VANTRO_UPLOAD_CHILD"))
        return runChild(QString::fromLatin1(variant));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_self = QFile::decodeName(argv[0]).toStdString();
    if (!g_self.empty() && g_self.front() != '/')
        g_self = (QDir::currentPath() + "/" + QString::fromStdString(g_self)).toStdString();

    int appArgc = 1;
    QCoreApplication app(appArgc, argv);
    QTemporaryDir home;
    const QString files = home.filePath(QStringLiteral("photos"));
    QDir().mkpath(files);
    // Four 2-megapixel photos of grain, so that JPEG cannot shrink them to nothing.
    for (const char *name : kParts) {
        QImage photo(1600, 1250, QImage::Format_RGB32);
        QRandomGenerator random(42);
        for (int y = 0; y < photo.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = 0xFF000000u | (random.generate() & 0x3F3F3Fu) | 0x606060u;
        }
        photo.save(QDir(files).filePath(QString::fromLatin1(name) + ".jpg"), "JPEG", 60);
    }

    sandbox::StandIn standIn;
    standIn.reply(QStringLiteral("usr/addDriver.shtml"), sandbox::Reply::json(R"({"success":1,"message":"注册成功"})"));
    if (!standIn.start()) {
        std::fprintf(stderr, "no loopback port\n");
        return 1;
    }
    g_environment = bench::childEnvironment(home.path().toStdString(),
                                            {{"VANTRO_UPLOAD_FILES", files.toStdString()},
                                             {"VANTRO_UPLOAD_URL", standIn.serviceUrl().toStdString()}});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    standIn.stop();
    return 0;
}
