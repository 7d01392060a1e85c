// One 1280 x 720 camera frame read for QR codes, as the scanner's decoder reads it on its
// worker: with a ride ticket to its text, and without any code (the frames while the
// driver aims). The figure that matters is "frame_share": the time of one read as a share
// of a frame at 30 fps (33.3 ms); above 1 the decoder drops frames. "page_faults_per_frame"
// counts the memory a read takes afresh.
#include "platform/linux/QrModule.h"

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>

#include <sys/resource.h>

namespace {

using namespace vantro;

constexpr double kFrameMs = 1000.0 / 30;
const QString kTicket = QStringLiteral("TK7f3a9c51e2d84b06.BK20261226093000");

QImage ticketImage()
{
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(10).encode(kTicket.toStdString(), 260, 260);
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            image.scanLine(y)[x] = matrix.get(x, y) ? 20 : 235;
    }
    return image;
}

// A camera's picture: a shaded background with some grain, the ticket near the middle.
QImage cameraFrame(bool withTicket)
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    std::srand(7);
    for (int y = 0; y < frame.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int shade = 70 + x * 60 / frame.width() + y * 30 / frame.height() + std::rand() % 12;
            row[x] = qRgb(shade, shade + 6, shade + 12);
        }
    }
    if (withTicket) {
        QPainter painter(&frame);
        painter.fillRect(QRect(470, 180, 340, 380), QColor(240, 238, 230));
        painter.drawImage(QPoint(510, 200), ticketImage());
    }
    return frame;
}

void readFrame(benchmark::State &state, bool withTicket)
{
    const QImage frame = cameraFrame(withTicket);
    if (QrModule::shared().read(frame).size() != (withTicket ? 1 : 0)) {
        state.SkipWithError("the frame does not read as expected");
        return;
    }
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(QrModule::shared().read(frame));
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    getrusage(RUSAGE_SELF, &after);
    state.counters["frame_share"] = elapsed.count() / double(state.iterations()) / kFrameMs;
    // A new buffer of a frame's size each time shows as hundreds of page faults a frame.
    state.counters["page_faults_per_frame"] = double(after.ru_minflt - before.ru_minflt) / double(state.iterations());
}

void BM_TicketFrameToText(benchmark::State &state)
{
    readFrame(state, true);
}
BENCHMARK(BM_TicketFrameToText)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutCode(benchmark::State &state)
{
    readFrame(state, false);
}
BENCHMARK(BM_FrameWithoutCode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
