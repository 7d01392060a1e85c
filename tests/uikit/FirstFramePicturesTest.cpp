#include "support/ChildLaunch.h"

#include <gtest/gtest.h>

#include <QFile>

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
    test::launchToFirstFrame([] { EXPECT_EQ(imagePlugins(), ""); });
}

TEST(FirstFramePictures, TheFirstFrameReadsItsPicturesWithoutAnImagePlugin)
{
    test::expectChildPasses(QStringLiteral("FirstFramePictures.DISABLED_ChildLaunchesToTheFirstFrame"));
}

} // namespace
