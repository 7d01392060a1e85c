/*
 * Feeds drawn frames with known codes to the shared QR module, to a decoder that calls it on a
 * worker thread, and to a fake camera that joins capture and decoding. The tests climb these
 * layers: what is read and where it lies, then threads and dropped frames, then the start and stop
 * of a session. Decoding is asynchronous in the upper two, so their tests hold it back or wait for
 * it before they check results.
 */
#include "platform/Camera.h"
#include "platform/QrDecoder.h"
#include "platform/linux/QrModule.h"
#include "support/BarcodeImages.h"
#include "support/FakeCamera.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace vantro;
using namespace vantro::test;

namespace {

QStringList texts(const RecognisedCodes &codes)
{
    QStringList out;
    for (const RecognisedCode &code : codes)
        out << code.text;
    return out;
}

} // namespace

TEST(QrDecoder, ReadsTheQrCodesOfTheWholeFrameAndNothingElse)
{
    const QString ticket = QStringLiteral("TK7f3a9c.BK20261226001");
    struct Case {
        const char *name;
        QImage frame;
        QStringList expected;
    } cases[] = {
        {"one code", cameraFrame({{qrCodeImage(ticket), QPoint(520, 240)}}), {ticket}},
        {"in a corner", cameraFrame({{qrCodeImage(ticket, 200), QPoint(1070, 510)}}), {ticket}},
        {"Chinese text", cameraFrame({{qrCodeImage(QStringLiteral("乘车券 郑州-开封")), QPoint(100, 100)}}),
         {QStringLiteral("乘车券 郑州-开封")}},
        // Drawn bottom first: the report goes by the codes' top edges.
        {"two codes",
         cameraFrame({{qrCodeImage(QStringLiteral("lower")), QPoint(760, 440)},
                      {qrCodeImage(QStringLiteral("upper")), QPoint(200, 40)}}),
         {QStringLiteral("upper"), QStringLiteral("lower")}},
        {"Code 128", cameraFrame({{code128Image(ticket), QPoint(400, 280)}}), {}},
        {"no code", cameraFrame(), {}},
        {"no frame", QImage(), {}},
        // After the large frames above, smaller ones of other widths and pixel formats.
        {"a small frame", cameraFrame({{qrCodeImage(ticket, 200), QPoint(30, 20)}}, QSize(317, 260)), {ticket}},
        {"grey", cameraFrame({{qrCodeImage(ticket), QPoint(30, 20)}}, QSize(641, 300)).convertToFormat(QImage::Format_Grayscale8),
         {ticket}},
        {"24-bit", cameraFrame({{qrCodeImage(ticket), QPoint(30, 20)}}, QSize(333, 290)).convertToFormat(QImage::Format_RGB888),
         {ticket}},
        {"a view into a wider frame",
         cameraFrame({{qrCodeImage(ticket), QPoint(320, 20)}}, QSize(900, 300)).copy(300, 0, 301, 300), {ticket}},
    };
    // The odd widths matter because QImage pads each row to a multiple of 4 bytes. The grey frame
    // has 641 bytes of pixels in a 644-byte row, and the 24-bit one 333 * 3 = 999 in 1000. Code
    // that took the rows as packed would see a slanted picture.
    for (const Case &c : cases)
        EXPECT_EQ(texts(QrModule::shared().read(c.frame)), c.expected) << c.name;
}

TEST(QrDecoder, GivesWhereTheCodeLiesInFramePixels)
{
    const RecognisedCodes codes = QrModule::shared().read(cameraFrame({{qrCodeImage(QStringLiteral("x"), 240), QPoint(520, 240)}}));
    ASSERT_EQ(codes.size(), 1);
    // The symbol lies inside the drawn square, without most of its quiet zone.
    const QRect drawn(520, 240, 240, 240);
    EXPECT_TRUE(drawn.contains(codes[0].bounds)) << codes[0].bounds.x() << "," << codes[0].bounds.y();
    // A tiny rectangle would also pass the containment check, so the width needs a lower bound:
    // more than 150 of the 240 pixels drawn.
    EXPECT_GT(codes[0].bounds.width(), 150);
}

TEST(QrDecoder, ReadsOneFrameAtATimeOnAWorkerAndReportsOnTheMainThread)
{
    std::mutex mutex;
    std::condition_variable opened;
    bool held = true;
    // Atomic because the worker writes it and the test's thread reads it.
    std::atomic<QThread *> readOn = nullptr;
    QrDecoder decoder([&](const QImage &frame) {
        readOn = QThread::currentThread();
        std::unique_lock lock(mutex);
        // The predicate covers both orders: if the gate was opened before the worker got here, the
        // wait returns at once.
        opened.wait(lock, [&] { return !held; });
        return QrModule::shared().read(frame);
    });
    QStringList reported;
    QThread *reportedOn = nullptr;
    // Connected without a context object, the lambda runs directly in the thread that emits the
    // signal, so the thread noted here is the emitter's.
    QObject::connect(&decoder, &QrDecoder::decoded, [&](const RecognisedCodes &codes) {
        reported << texts(codes);
        reportedOn = QThread::currentThread();
    });

    EXPECT_TRUE(decoder.decode(cameraFrame({{qrCodeImage(QStringLiteral("first")), QPoint(100, 100)}})));
    // The gate still holds the first read, so the decoder is certain to be busy. A frame offered
    // now is turned away, not queued, which is why "first" is the one report below.
    EXPECT_FALSE(decoder.decode(cameraFrame({{qrCodeImage(QStringLiteral("dropped")), QPoint(100, 100)}})));
    {
        // Changed under the lock, so that the change cannot fall between the worker's test of the
        // flag and its going to sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex);
        held = false;
    }
    opened.notify_all();
    ASSERT_TRUE(waitUntil([&] { return !decoder.isBusy(); }));
    EXPECT_EQ(reported, QStringList{QStringLiteral("first")});
    EXPECT_EQ(reportedOn, QCoreApplication::instance()->thread());
    EXPECT_NE(readOn.load(), QCoreApplication::instance()->thread());

    EXPECT_TRUE(decoder.decode(cameraFrame()));   // free again
    // The read function uses this test's locals by reference, so the test waits for the decoder to
    // be idle before they go out of scope.
    ASSERT_TRUE(waitUntil([&] { return !decoder.isBusy(); }));
}

class CameraSession : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Each frame read adds one entry, its codes joined by a bar. A frame without codes adds an
        // empty string, so the length of the list counts frames, not codes.
        QObject::connect(&camera, &Camera::codesRecognised, &camera,
                         [this](const RecognisedCodes &codes) { reports << texts(codes).join(QLatin1Char('|')); });
    }

    // Frames until one is read and reported: every frame before it has then been handled.
    void drain()
    {
        const qsizetype before = reports.size();
        // A blank frame is pushed on every turn because one offered while the decoder is busy is
        // dropped, and a single push could be lost that way.
        ASSERT_TRUE(waitUntil([&] {
            camera.push(cameraFrame());
            return reports.size() > before;
        }));
        // Takes out the blank frame's own entry, so that what remains came from the test's frames.
        reports.removeLast();
    }

    FakeCamera camera;
    QStringList reports;
};

TEST_F(CameraSession, RunsOnlyWithAnInputAndReportsEachFrameItReads)
{
    const QImage ticket = cameraFrame({{qrCodeImage(QStringLiteral("T1")), QPoint(300, 200)}});
    camera.push(ticket);   // not running: no frame
    camera.input.reset();
    camera.start();
    EXPECT_FALSE(camera.isRunning());
    // The count shows that the capture itself was not attempted, beyond isRunning() being false.
    EXPECT_EQ(camera.starts, 0);

    camera.input = Camera::Input{QStringLiteral("fake:0"), QStringLiteral("Test camera")};
    camera.start();
    ASSERT_TRUE(camera.isRunning());
    QList<QImage> shown;
    QObject::connect(&camera, &Camera::frameCaptured, &camera, [&](const QImage &frame) { shown << frame; });
    camera.push(ticket);
    ASSERT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
    EXPECT_EQ(reports, QStringList{QStringLiteral("T1")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], ticket);
    camera.stop();
    EXPECT_EQ(camera.stops, 1);
}

TEST_F(CameraSession, DropsTheReportOfAFrameReadWhenTheCaptureStopped)
{
    camera.start();
    camera.holdDecoding();
    camera.push(cameraFrame({{qrCodeImage(QStringLiteral("late")), QPoint(300, 200)}}));
    // The read is still held at this point, so its result can come only after the session has
    // ended.
    camera.stop();
    camera.releaseDecoding();
    camera.start();   // a new session does not get the old frame's codes either
    drain();
    // The blank frame's report has arrived and been removed, so an empty list means that "late"
    // was discarded, not that it is still on its way.
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char(',')).toStdString();
    camera.stop();
}
