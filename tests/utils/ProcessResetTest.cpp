/*
 * Dirties the process-wide helpers in one test, proves that each change took hold, then calls
 * resetProcessState and checks that the defaults are back. The checks before the reset matter as
 * much as those after it: without them a helper that never kept the state would pass too. The log
 * file is judged from outside, through the process's open descriptors, and the picker's screen
 * through a weak pointer.
 */
#include "net/JJLogFile.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/ProcessReset.h"
#include "support/TestApp.h"
#include "ui/ImagePickerUtil.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace vantro {
namespace {

class LeftScreen : public ViewController {
    VANTRO_VIEW_CONTROLLER(LeftScreen)
};

// Whether this process holds the file open.
bool isHeldOpen(const QString &path)
{
    // The links under /proc/self/fd name resolved paths, so a path that runs through a symlink
    // must be resolved first or it would match none of them.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    return false;
}

class ProcessResetTest : public test::PlatformTest {};

// What one test leaves in the shared helpers, the reset after it takes away.
TEST_F(ProcessResetTest, LetsGoOfThePickersScreenTheKeyboardsSwitchesTheLogFileAndTheScreenWidth)
{
    ViewController::setAnimationsEnabled(false);
    auto window = std::make_unique<Window>();
    auto screen = std::make_shared<LeftScreen>();
    window->setRootViewController(screen);
    window->show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->appearance() == ViewController::Appearance::Appeared; }));
    ImagePickerUtil::instance().pickImageWithType(ImagePickerUtil::PhotoAlbum, screen, [](const QImage &) {}, false);
    KeyboardObserver::instance().setManagerEnabled(false);
    KeyboardObserver::instance().setToolbarEnabled(false);
    JJLogFile::log2fileWithLog(QStringLiteral("a line"));
    const QString log = JJLogFile::logFilePath();
    ASSERT_TRUE(isHeldOpen(log));
    Theme::setScreenWidth(320);
    // A weak pointer watches the screen without owning it. Once the window and the test's own
    // pointer are gone, only the picker can still keep it alive.
    std::weak_ptr<LeftScreen> left = screen;
    window.reset();
    screen.reset();
    ASSERT_FALSE(left.expired()) << "the picker holds its screen while it asks";

    test::resetProcessState();
    EXPECT_TRUE(left.expired());
    EXPECT_TRUE(ImagePickerUtil::instance().canEdit());
    EXPECT_TRUE(ImagePickerUtil::instance().needCrop());
    EXPECT_TRUE(KeyboardObserver::instance().isManagerEnabled());
    EXPECT_TRUE(KeyboardObserver::instance().isToolbarEnabled());
    EXPECT_FALSE(isHeldOpen(log));
    EXPECT_EQ(Theme::screenWidth(), 375);
}

} // namespace
} // namespace vantro
