#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

using namespace vantro;

namespace {

// The image-format plugins mapped into this process, one a line.
std::string imagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return "(no /proc/self/maps)";
    QList<QByteArray> plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QByteArray file = line.mid(line.indexOf('/'));
        if (file.contains("/imageformats/") && !plugins.contains(file))
            plugins.append(file);
    }
    return plugins.join('\n').toStdString();
}

// Run in a child process, so that no picture another test read has loaded a plugin (see below).
TEST(FirstFramePictures, DISABLED_ChildLaunchesToTheFirstFrame)
{
    ASSERT_EQ(imagePlugins(), "");
    installLinuxPlatform();
    {
        AppDelegate delegate;
        FirstFrameReport report;
        delegate.application_didFinishLaunchingWithOptions({});
        report.watch(delegate.window());
        QApplication::exec();       // until the first frame is painted
        EXPECT_EQ(imagePlugins(), "");
        delegate.stopKeepAliveLoop();
    }
    MyMusicPlayer::reset();
    shutdownLinuxPlatform();
}

TEST(FirstFramePictures, TheFirstFrameReadsItsPicturesWithoutAnImagePlugin)
{
    QTemporaryDir home, config, data, cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FirstFramePictures.DISABLED_ChildLaunchesToTheFirstFrame"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("first frame"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
