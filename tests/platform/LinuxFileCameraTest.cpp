/*
 * Drives a LinuxFileCamera over a PNG in a temporary folder and counts the frames and texts it
 * signals. Frames come on the test clock, so they can be counted as soon as start() or advance()
 * returns, while the recognised texts arrive later and have to be waited for. Each round therefore
 * checks the frame count first and then waits for the text before the next ticket replaces the
 * file.
 */
#include "platform/Camera.h"
#include "platform/linux/LinuxFileCamera.h"
#include "support/BarcodeImages.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace vantro;
using namespace vantro::test;

// The file camera that stands in for the machine's camera: the ticket image is read anew
// on the platform's clock, so that the next ticket can be put in its place.
class FileCamera : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath(QStringLiteral("ticket.png"));
        camera = std::make_unique<LinuxFileCamera>(path);
        QObject::connect(camera.get(), &Camera::frameCaptured, camera.get(), [this] { ++frames; });
        QObject::connect(camera.get(), &Camera::codesRecognised, camera.get(), [this](const RecognisedCodes &codes) {
            for (const RecognisedCode &code : codes)
                texts << code.text;
        });
    }

    void TearDown() override
    {
        // Members die in reverse order, so without this reset texts would be gone before the
        // camera whose connection appends to it.
        camera.reset();
        PlatformTest::TearDown();
    }

    void putTicket(const QString &text)
    {
        ASSERT_TRUE(cameraFrame({{qrCodeImage(text), QPoint(400, 200)}}).save(path, "PNG"));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<LinuxFileCamera> camera;
    int frames = 0;
    QStringList texts;
};

TEST_F(FileCamera, IsAlwaysAuthorisedWithTheFileAsItsInput)
{
    EXPECT_EQ(camera->authorizationStatus(), Camera::AuthorizationStatus::Authorized);
    ASSERT_TRUE(camera->defaultInput());   // also before the file is there
    EXPECT_EQ(camera->defaultInput()->description, path);
}

TEST_F(FileCamera, ReadsTheFileAtTheStartAndEvery200MsUntilStopped)
{
    putTicket(QStringLiteral("TK1.BK1"));
    camera->start();
    EXPECT_EQ(frames, 1);
    // The text has to be in before the clock moves on, since a frame offered while the decoder is
    // still busy is not read.
    ASSERT_TRUE(waitUntil([&] { return texts.size() == 1; }));
    EXPECT_EQ(texts, QStringList{QStringLiteral("TK1.BK1")});

    putTicket(QStringLiteral("TK2.BK1"));
    // One millisecond short of the interval gives no frame; the single millisecond after it
    // completes the interval and gives the second.
    clock().advance(LinuxFileCamera::kFrameIntervalMs - 1);
    EXPECT_EQ(frames, 1);
    clock().advance(1);
    EXPECT_EQ(frames, 2);
    ASSERT_TRUE(waitUntil([&] { return texts.size() == 2; }));
    EXPECT_EQ(texts.last(), QStringLiteral("TK2.BK1"));

    // No file, no frame; the next one put there is read.
    ASSERT_TRUE(QFile::remove(path));
    clock().advance(LinuxFileCamera::kFrameIntervalMs);
    EXPECT_EQ(frames, 2);
    putTicket(QStringLiteral("TK3.BK1"));
    clock().advance(LinuxFileCamera::kFrameIntervalMs);
    EXPECT_EQ(frames, 3);
    ASSERT_TRUE(waitUntil([&] { return texts.size() == 3; }));
    EXPECT_EQ(texts.last(), QStringLiteral("TK3.BK1"));

    camera->stop();
    clock().advance(10 * LinuxFileCamera::kFrameIntervalMs);
    EXPECT_EQ(frames, 3);
    // The timer itself has to be gone after stop(), not merely ignored when it ticks.
    EXPECT_EQ(clock().pendingRepeating(), 0);
}
