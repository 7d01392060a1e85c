/*
 * Runs a program launch in a process of its own and judges it from outside. The parent starts its
 * own executable with a filter naming one test, then checks the exit code and the printed output.
 * In the child, that test drives the launch and can search the process's memory map for loaded
 * files.
 */
#include "support/ChildLaunch.h"

#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace vantro::test {

bool isMapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

void launchToFirstFrame(const std::function<void()> &firstFrame)
{
    installLinuxPlatform();
    {
        // This block destroys the report and the delegate before the player is reset and the
        // platform shut down.
        AppDelegate delegate;
        FirstFrameReport report;
        delegate.application_didFinishLaunchingWithOptions({});
        report.watch(delegate.window());
        QApplication::exec();       // until the first frame is painted
        firstFrame();
        delegate.stopKeepAliveLoop();
    }
    MyMusicPlayer::reset();
    shutdownLinuxPlatform();
}

void expectChildPasses(const QString &test, const QProcessEnvironment &extra, const QStringList &removed)
{
    QTemporaryDir home, config, data, cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    // Removal runs before extra is added, so a name in both ends up with extra's value; extra can
    // also replace the temporary folders above.
    for (const QString &name : removed)
        env.remove(name);
    env.insert(extra);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("first frame"))) << output.toStdString();
    // By default a filter that matches nothing still exits with 0, so this catches a misspelt test
    // name.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace vantro::test
