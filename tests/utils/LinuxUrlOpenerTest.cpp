/*
 * Checks that the opener judges a URL by its scheme alone, against a list that is passed in,
 * replaced later or read from QSettings. The settings test writes a persistent key, so it removes
 * that key at both ends.
 */
#include "platform/linux/LinuxUrlOpener.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace vantro {
namespace {

TEST(LinuxUrlOpener, AnswersFromTheInstalledSchemes)
{
    LinuxUrlOpener opener(LinuxUrlOpener::defaultSchemes());
    EXPECT_TRUE(opener.canOpen(QUrl("tel:13800138000")));
    EXPECT_TRUE(opener.canOpen(QUrl("HTTPS://example.org/")));
    EXPECT_FALSE(opener.canOpen(QUrl("baidumap://map/")));
    EXPECT_FALSE(opener.canOpen(QUrl()));

    EXPECT_FALSE(opener.open(QUrl("iosamap://navi")));
    EXPECT_TRUE(opener.open(QUrl("tel:10086")));
    // The refused iosamap URL left no entry: opened() lists only what open() accepted.
    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl("tel:10086")});

    // The new list replaces the old one, so tel is refused below. The padded, mixed-case entry
    // still has to match baidumap.
    opener.setInstalledSchemes({" BaiduMap ", "iosamap"});
    EXPECT_TRUE(opener.canOpen(QUrl("baidumap://map/")));
    EXPECT_FALSE(opener.canOpen(QUrl("tel:10086")));
}

TEST(LinuxUrlOpener, SchemesComeFromTheSetting)
{
    QSettings settings;
    settings.remove(QStringLiteral("UrlOpener/installedSchemes"));
    EXPECT_EQ(LinuxUrlOpener::schemesFromSettings(), (QStringList{"tel", "http", "https"}));

    settings.setValue(QStringLiteral("UrlOpener/installedSchemes"), QStringList{"tel", "baidumap"});
    settings.sync();
    EXPECT_TRUE(LinuxUrlOpener().canOpen(QUrl("baidumap://map/")));
    EXPECT_FALSE(LinuxUrlOpener().canOpen(QUrl("https://example.org/")));

    // A plain string in place of a list counts as one scheme.
    settings.setValue(QStringLiteral("UrlOpener/installedSchemes"), QStringLiteral("iosamap"));
    settings.sync();
    EXPECT_EQ(LinuxUrlOpener::schemesFromSettings(), QStringList{"iosamap"});
    settings.remove(QStringLiteral("UrlOpener/installedSchemes"));
}

} // namespace
} // namespace vantro
