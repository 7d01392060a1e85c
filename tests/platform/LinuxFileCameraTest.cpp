/*
 * Tests the camera that takes its frames from an image file. The fixture writes ticket pictures to
 * one path, counts frames and codes through the camera's two signals, and moves a manual clock, on
 * which the camera looks at the file every 200 ms. A changed file is decoded on a worker in real
 * time, so tests advance the clock first and then wait for the counters. An unchanged file's
 * picture is delivered within the advance itself.
 */
#include "platform/Camera.h"
#include "platform/ImageDecoder.h"
#include "platform/linux/LinuxFileCamera.h"
#include "platform/linux/QrModule.h"
#include "support/BarcodeImages.h"
#include "support/BlankPng.h"
#include "support/BrokenModules.h"
#include "support/ConsoleCapture.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSemaphore>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>

using namespace vantro;
using namespace vantro::test;

// The file camera that stands in for the machine's camera: the ticket image is looked at
// on the platform's clock, so that the next ticket can be put in its place.
class FileCamera : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath(QStringLiteral("ticket.png"));
        makeCamera();
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp(): the camera goes first, while the platform it
        // runs on is still in place.
        camera.reset();
        PlatformTest::TearDown();
    }

    // May be called again to swap in another decoder or module. The new camera is built before the
    // old one is destroyed, and the counters run on, so a test that needs them at zero clears them
    // itself.
    void makeCamera(LinuxFileCamera::Decoder decoder = {}, QrModule &codes = QrModule::shared())
    {
        camera = std::make_unique<LinuxFileCamera>(path, std::move(decoder), codes);
        QObject::connect(camera.get(), &Camera::frameCaptured, camera.get(), [this](const QImage &frame) {
            ++frames;
            frameSizes << frame.size();
            deliveredOnMainThread = deliveredOnMainThread && QThread::currentThread() == qApp->thread();
        });
        QObject::connect(camera.get(), &Camera::codesRecognised, camera.get(), [this](const RecognisedCodes &codes) {
            // Counted even when the list is empty, which tells a frame without codes from one not
            // read yet.
            ++reads;
            for (const RecognisedCode &code : codes)
                texts << code.text;
        });
    }

    void putTicket(const QString &text)
    {
        // Saved over the picture before it, at the path the camera watches.
        ASSERT_TRUE(cameraFrame({{qrCodeImage(text), QPoint(400, 200)}}).save(path, "PNG"));
    }

    void setModified(const QString &file, const QDateTime &time)
    {
        QFile f(file);
        // setFileTime() needs an open file, and ReadWrite keeps the content where WriteOnly alone
        // would truncate it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<LinuxFileCamera> camera;
    int frames = 0;
    QList<QSize> frameSizes;
    bool deliveredOnMainThread = true;
    int reads = 0;      // frames read for codes
    QStringList texts;
};

TEST_F(FileCamera, IsAlwaysAuthorisedWithTheFileAsItsInput)
{
    EXPECT_EQ(camera->authorizationStatus(), Camera::AuthorizationStatus::Authorized);
    ASSERT_TRUE(camera->defaultInput());   // also before the file is there
    EXPECT_EQ(camera->defaultInput()->description, path);
}

TEST_F(FileCamera, WithoutTheQrModuleShowsTheTicketButReadsNoCodeAndTheConsoleSaysWhyOnce)
{
    putTicket(QStringLiteral("TK1.BK1"));
    for (const BrokenModule &c : brokenModules(dir.path(), QrModule::kFileName)) {
        SCOPED_TRACE(c.what);
        // A capture for each broken module, so the single note is counted per module.
        ConsoleCapture console;
        QrModule codes({c.path});
        frames = reads = 0;
        makeCamera({}, codes);
        camera->start();
        ASSERT_TRUE(waitUntil([&] { return frames == 1 && reads == 1; }));
        // A second frame gives the reader another occasion to complain; one note after it means
        // once for the module, not once a frame.
        clock().advance(200);
        ASSERT_TRUE(waitUntil([&] { return frames == 2 && reads == 2; }));
        EXPECT_TRUE(texts.isEmpty());
        camera.reset();     // before the module it reads with

        ASSERT_EQ(console.notes().size(), 1) << console.notes().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(console.notes().first().contains(QStringLiteral("the ticket scanner reads no codes")));
        EXPECT_TRUE(console.notes().first().contains(c.path));
    }
}

TEST_F(FileCamera, ReadsTheFileAtTheStartAndEvery200MsUntilStopped)
{
    putTicket(QStringLiteral("TK1.BK1"));
    camera->start();
    ASSERT_TRUE(waitUntil([&] { return frames == 1 && texts.size() == 1; }));
    EXPECT_EQ(texts, QStringList{QStringLiteral("TK1.BK1")});

    // The file as it was: its picture is the next frame, 200 ms on.
    clock().advance(199);
    EXPECT_EQ(frames, 1);
    clock().advance(1);
    // No waiting here: the file is unchanged, so the picture already decoded is handed over inside
    // advance().
    EXPECT_EQ(frames, 2);

    putTicket(QStringLiteral("TK2.BK1"));
    clock().advance(200);
    // Frames of the old ticket may still add their text, so the newest entry is what tells that
    // the new one was read.
    ASSERT_TRUE(waitUntil([&] { return texts.last() == QStringLiteral("TK2.BK1"); }));

    // No file, no frame; the next one put there is read.
    ASSERT_TRUE(QFile::remove(path));
    const int before = frames;
    clock().advance(200);
    clock().advance(200);
    EXPECT_EQ(frames, before);
    putTicket(QStringLiteral("TK3.BK1"));
    clock().advance(200);
    ASSERT_TRUE(waitUntil([&] { return texts.last() == QStringLiteral("TK3.BK1"); }));

    camera->stop();
    const int stopped = frames;
    // Time for ten more looks, had the camera gone on.
    clock().advance(2000);
    EXPECT_EQ(frames, stopped);
    // No repeating timer may stay on the clock; a camera that merely ignored its ticks would pass
    // the check above but not this one.
    EXPECT_EQ(clock().pendingRepeating(), 0);
    EXPECT_TRUE(deliveredOnMainThread);
}

TEST_F(FileCamera, DecodesOnAWorkerOneFileAtATimeAndHandsTheFrameOverOnTheMainThread)
{
    QSemaphore go;
    // Atomic because the decoder writes these on the worker while the test reads them on the main
    // thread.
    std::atomic<int> decodes{0};
    std::atomic<bool> onMainThread{false};
    makeCamera([&](const QString &file) {
        onMainThread = onMainThread || QThread::currentThread() == qApp->thread();
        ++decodes;
        go.tryAcquire(1, 10000);    // held back until the test lets it go (not for ever if held on the main thread)
        return ImageDecoder::decodeFile(file);
    });
    putTicket(QStringLiteral("TK1.BK1"));
    camera->start();
    ASSERT_TRUE(waitUntil([&] { return decodes == 1; }));
    EXPECT_FALSE(onMainThread);

    // Changes seen while the decode runs start no other one; the file as it is then is
    // decoded once that one has ended.
    clock().advance(200);
    putTicket(QStringLiteral("TK2.BK1"));
    clock().advance(200);
    clock().advance(200);
    EXPECT_EQ(frames, 0);
    // More permits than the two decodes take, so that the second one is not held back.
    go.release(10);
    ASSERT_TRUE(waitUntil([&] { return texts.contains(QStringLiteral("TK2.BK1")); }));
    // Three looks passed during the first decode, yet only one more followed: TK1's picture, then
    // the file as it stood afterwards.
    EXPECT_EQ(decodes, 2);
    EXPECT_FALSE(onMainThread);
    EXPECT_TRUE(deliveredOnMainThread);
}

TEST_F(FileCamera, DecodesTheFileAgainOnlyWhenItHasChanged)
{
    std::atomic<int> decodes{0};
    makeCamera([&](const QString &file) {
        ++decodes;
        return ImageDecoder::decodeFile(file);
    });
    QDateTime modified = QDateTime::fromSecsSinceEpoch(1767225600);    // whole seconds: set back exactly
    putTicket(QStringLiteral("TK1.BK1"));
    setModified(path, modified);
    camera->start();
    ASSERT_TRUE(waitUntil([&] { return frames == 1; }));

    const QString other = path + QStringLiteral(".new");
    // Each row alters one property and keeps the other two, so a camera that failed to compare
    // that one would miss the change. The new time is stored in modified, so the later rows set
    // their files to the same one.
    struct Case { const char *what; std::function<void()> change; } cases[] = {
        {"its modification time", [&] { setModified(path, modified = modified.addSecs(1)); }},
        {"its size", [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::Append));
             // The length is given because a zero byte read as a C string would be empty.
             f.write("\0", 1);     // after the picture's end
             f.close();
             // Appending moved the modification time; setting it back leaves the size as the only
             // difference.
             setModified(path, modified);
         }},
        {"its inode", [&] {
             // The copy has the same bytes and is given the same time, but is another file on
             // disk.
             ASSERT_TRUE(QFile::copy(path, other));
             setModified(other, modified);
             // std::rename() replaces the file at the target path in one step, where
             // QFile::rename() refuses if one exists.
             ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    // The decode at the start is the first, so the three rows bring the count to 2, 3 and 4.
    int decoded = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Unchanged, the file's picture is each frame without a decode.
        const int unchanged = frames;
        for (int i = 0; i < 3; ++i)
            clock().advance(200);
        EXPECT_EQ(frames, unchanged + 3);

        c.change();
        clock().advance(200);
        // Taken after the look, which gives no frame for a changed file; the one still to come is
        // from the new decode.
        const int changed = frames;
        ASSERT_TRUE(waitUntil([&] { return frames == changed + 1; }));
        EXPECT_EQ(decodes, ++decoded) << "once for the change, none for the frames before it";
        EXPECT_EQ(frameSizes.last(), QSize(1280, 720));
    }
}

TEST_F(FileCamera, APictureLargerThanAPhoneShowsGivesNoFrame)
{
    // About 31.4 and 25 million pixels, both more than the camera accepts, though the files
    // themselves are small or plain.
    struct Case { QByteArray file; const char *what; } cases[] = {
        {blankPng(5600, 5600, 0, 1), "a PNG bomb: 31 megapixels in a few kilobytes, within Qt's own limit"},
        {blankPng(5000, 5000), "a ticket of 5000 x 5000 pixels"},
    };
    int ticket = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so that the ticket's text and size are the first entries.
        frameSizes.clear();
        texts.clear();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        camera->start();
        // The next ticket put in its place is read: the only frame is that ticket's.
        const QString text = QStringLiteral("TK%1.BK1").arg(++ticket);
        putTicket(text);
        clock().advance(200);
        ASSERT_TRUE(waitUntil([&] { return texts.size() == 1; }));
        EXPECT_EQ(texts, QStringList{text});
        // A frame from the large picture would stand ahead of the ticket's in this list. value(0)
        // also copes with an empty list, giving an invalid size that fails the comparison.
        EXPECT_EQ(frameSizes.value(0), QSize(1280, 720));
        // Stopped so that the next row can write its large file before start() looks at the path
        // again.
        camera->stop();
    }
}
