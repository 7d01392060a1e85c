#include "platform/AppSettings.h"
#include "orders/BaiduMapUtil.h"
#include "platform/MapEngine.h"
#include "platform/MapLocationService.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxMapClient.h"
#include "platform/linux/LinuxMapLocationService.h"
#include "platform/linux/LinuxPositionSettings.h"
#include "platform/linux/PositionModule.h"
#include "support/ConsoleCapture.h"
#include "support/FakeReachability.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <vector>

using namespace vantro;
using Source = LinuxPositionSettings::Source;

namespace {

class LinuxMap : public test::PlatformTest {
protected:
    // One fix through the wrapper from a real Linux client, waited for on the event loop.
    std::optional<UserLocation> fixFrom(const LinuxPositionSettings &settings)
    {
        // The client is installed before the reset, so the wrapper made for the next request works
        // with this one.
        Platform::get().map = std::make_shared<LinuxMapClient>(settings);
        BaiduMapUtil::resetInstance();
        return nextFix();
    }

    // Asks again without a new client or wrapper, which lets a test follow one source over several
    // fixes. An empty result means that no report came within five seconds; a report without a
    // position still gives a result.
    std::optional<UserLocation> nextFix()
    {
        std::optional<UserLocation> fix;
        BaiduMapUtil::instance().startLocationWithCallback([&fix](const UserLocation &l) { fix = l; });
        test::waitUntil([&] { return fix.has_value(); }, std::chrono::seconds(5));
        return fix;
    }
};

TEST_F(LinuxMap, EngineKeepsTheKeyAndReportsTheMapHostsReachabilityLater)
{
    AppSettings::current().MapServiceURL = QStringLiteral("http://127.0.0.1:18480/map/");
    struct Case { bool reachable; int state; } cases[] = {
        {true, MapEngine::NetworkConnected},
        {false, MapEngine::NetworkUnreachable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reachable);
        reachability().setReachable(c.reachable);
        // The braces matter: with empty parentheses this line would declare a function instead of
        // a client.
        LinuxMapClient client(LinuxPositionSettings{});
        const auto engine = client.createEngine();
        std::vector<int> states;
        // Connected before start(), so that a state sent too early would be caught by the check
        // for an empty list.
        QObject::connect(engine.get(), &MapEngine::networkStateChanged, [&states](int s) { states.push_back(s); });

        EXPECT_TRUE(engine->start(QStringLiteral("key-1")));
        EXPECT_EQ(client.accessKey(), QStringLiteral("key-1"));
        EXPECT_TRUE(states.empty());            // never from inside start()
        ASSERT_TRUE(test::waitUntil([&] { return !states.empty(); }));
        // Comparing the whole list also rules out a second report by then.
        EXPECT_EQ(states, std::vector<int>{c.state});
        EXPECT_EQ(reachability().lastHost(), QUrl(AppSettings::current().MapServiceURL));
    }
    LinuxMapClient client(LinuxPositionSettings{});
    // An empty access key is refused by the return value.
    EXPECT_FALSE(client.createEngine()->start(QString()));
}

TEST_F(LinuxMap, PositionSettingsChooseTheSourceAndSayWhatTheyCouldNotUse)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("drive.nmea"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough here, since parsing needs it to be readable and does not look for
    // sentences in it.
    file.close();
    const QString missing = dir.filePath(QStringLiteral("gone.nmea"));

    const Coordinate zhengzhou{34.7466, 113.6253};
    const QString fallback = QStringLiteral("; using the fixed position 34.7466,113.6253");
    // Raw strings keep the quotes of the message readable. The text starts with a space because it
    // follows the quoted setting.
    const QString expected = QStringLiteral(R"( is not understood (expected "latitude,longitude" in degrees, )"
                                            R"("nmea:FILE" or "system"))");
    // Blanks around the numbers and negative degrees are accepted. A latitude of 91 is beyond the
    // 90 degrees that exist, "34.7" lacks its second number and "nmea:" names no file, so these
    // three fall back to the fixed position with a note. The fixed position keeps its default when
    // another source is chosen.
    struct Case { QString text; Source source; Coordinate fixed; QString nmea; QString note; } cases[] = {
        {"", Source::Fixed, zhengzhou, "", ""},
        {" 31.2304, 121.4737 ", Source::Fixed, {31.2304, 121.4737}, "", ""},
        {"-33.9,-70.6", Source::Fixed, {-33.9, -70.6}, "", ""},
        {"nmea:" + log, Source::Nmea, zhengzhou, log, ""},
        {"system", Source::System, zhengzhou, "", ""},
        {"nmea:" + missing, Source::Fixed, zhengzhou, "",
         "VANTRO_POSITION: cannot read " + missing + " (No such file or directory)" + fallback},
        {"nmea:" + dir.path(), Source::Fixed, zhengzhou, "", "VANTRO_POSITION: cannot read " + dir.path()},
        {"91,0", Source::Fixed, zhengzhou, "", "VANTRO_POSITION: \"91,0\"" + expected + fallback},
        {"34.7", Source::Fixed, zhengzhou, "", "VANTRO_POSITION: \"34.7\"" + expected + fallback},
        {"north,east", Source::Fixed, zhengzhou, "", "VANTRO_POSITION: \"north,east\"" + expected + fallback},
        {"nmea:", Source::Fixed, zhengzhou, "", "VANTRO_POSITION: \"nmea:\"" + expected + fallback},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new capture per row, so a note from one setting is not counted for the next.
        test::ConsoleCapture console;
        const LinuxPositionSettings s = LinuxPositionSettings::parse(c.text);
        EXPECT_EQ(s.source, c.source);
        EXPECT_EQ(s.fixedPosition, c.fixed);
        EXPECT_EQ(s.nmeaFile, c.nmea);
        if (c.note.isEmpty()) {
            EXPECT_TRUE(console.notes().isEmpty()) << console.notes().join('\n').toStdString();
        } else {
            ASSERT_EQ(console.notes().size(), 1);
            // The start and the end are checked apart because the row for a directory leaves the
            // system's reason between them open.
            EXPECT_TRUE(console.notes().front().startsWith(c.note)) << console.notes().front().toStdString();
            EXPECT_TRUE(console.notes().front().endsWith(fallback)) << console.notes().front().toStdString();
        }
    }
}

TEST_F(LinuxMap, TheSimulatedPositionReachesTheWaitingCaller)
{
    const auto fix = fixFrom(LinuxPositionSettings::parse(QStringLiteral("31.2304,121.4737")));
    ASSERT_TRUE(fix.has_value());
    ASSERT_TRUE(fix->location.has_value());
    EXPECT_EQ(fix->location->coordinate, (Coordinate{31.2304, 121.4737}));
    // The one waiting caller has its fix, so the updates have stopped.
    EXPECT_FALSE(BaiduMapUtil::instance().baiduLocationService()->isUpdating());

    // The default needs no setting at all.
    const auto fallback = fixFrom(LinuxPositionSettings{});
    // Both levels are tested before use: a fix may be missing, or may come without a position.
    ASSERT_TRUE(fallback && fallback->location);
    EXPECT_EQ(fallback->location->coordinate, LinuxPositionSettings::defaultPosition);
}

// An RMC sentence (time, position, course) with its checksum.
QByteArray rmc(const char *time, const char *lat, const char *lon, const char *course)
{
    // Latitude and longitude are written as degrees and minutes run together, and the A after the
    // time marks the fix as valid.
    const QByteArray body = QByteArray("GPRMC,") + time + ",A," + lat + ",N," + lon + ",E,12.0," + course + ",150124,,,A";
    // The NMEA checksum is the XOR of the characters between the dollar sign and the star, so
    // neither of those is included.
    quint8 sum = 0;
    for (char ch : body)
        sum ^= quint8(ch);
    // The checksum takes two hex digits, so a small sum such as 7 is padded to 07.
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

TEST_F(LinuxMap, AnNmeaLogIsReplayedAndItsLastPositionStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drive.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 3444.796 means 34 degrees and 44.796 minutes: 44.796 / 60 = 0.7466, so 34.7466. In the same
    // way 11337.518 gives 113 + 37.518 / 60 = 113.6253.
    file.write(rmc("090000.00", "3444.796", "11337.518", "90.0"));
    file.write(rmc("090000.02", "3444.900", "11337.600", "45.0"));
    file.close();

    LinuxPositionSettings settings = LinuxPositionSettings::parse("nmea:" + path);
    // Repeats of a held position come this far apart, so they should not get ahead of the second
    // sentence.
    settings.heldReportIntervalMs = 200;     // well above the log's 20 ms step
    const auto first = fixFrom(settings);
    ASSERT_TRUE(first && first->location);
    EXPECT_NEAR(first->location->coordinate.latitude, 34.7466, 1e-6);
    EXPECT_NEAR(first->location->coordinate.longitude, 113.6253, 1e-6);
    EXPECT_EQ(first->heading, 90.0);

    // The second request goes on with the log instead of starting it over: 44.900 / 60 gives
    // 34.7483333, the latitude of the second sentence.
    const auto second = nextFix();
    ASSERT_TRUE(second && second->location);
    EXPECT_NEAR(second->location->coordinate.latitude, 34.7483333, 1e-6);

    // The log has ended: the car stays where it left it.
    const auto held = nextFix();
    ASSERT_TRUE(held && held->location);
    // Compared exactly, as the held report repeats the last position rather than computing a new
    // one.
    EXPECT_EQ(held->location->coordinate, second->location->coordinate);
}

TEST_F(LinuxMap, AnNmeaLogGoneAfterTheStartGivesNoFixAndTheDeadlineAnswers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drive.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Platform::get().map = std::make_shared<LinuxMapClient>(LinuxPositionSettings::parse("nmea:" + path));
    ASSERT_TRUE(QFile::remove(path));
    test::ConsoleCapture console;
    std::optional<UserLocation> fix;
    BaiduMapUtil::instance().startLocationWithCallback([&fix](const UserLocation &l) { fix = l; });
    EXPECT_TRUE(console.contains("cannot read " + path + " (No such file or directory)"));

    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_FALSE(fix.has_value());
    clock().advance(10'000);
    ASSERT_TRUE(fix.has_value());
    EXPECT_FALSE(fix->location.has_value());
}

TEST_F(LinuxMap, WithoutThePositionModuleALogOrTheSystemGivesNoFixTheFixedPositionStillDoesAndTheConsoleSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drive.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rmc("090000.00", "3444.796", "11337.518", "90.0"));
    file.close();
    const QString module = dir.filePath(QStringLiteral("nosuch/libvantro_position.so"));
    for (const QString &setting : {"nmea:" + path, QStringLiteral("system")}) {
        SCOPED_TRACE(setting.toStdString());
        test::ConsoleCapture console;
        PositionModule missing({module});
        LinuxPositionSettings settings = LinuxPositionSettings::parse(setting);
        settings.heldReportIntervalMs = 50;
        LinuxMapLocationService moved(settings, nullptr, missing);
        LinuxPositionSettings here;
        here.heldReportIntervalMs = 50;
        LinuxMapLocationService fixed(here, nullptr, missing);
        int movedFixes = 0, fixedFixes = 0;
        QObject::connect(&moved, &MapLocationService::userLocationUpdated, [&] { ++movedFixes; });
        QObject::connect(&fixed, &MapLocationService::userLocationUpdated, [&] { ++fixedFixes; });
        moved.startUserLocationService();
        fixed.startUserLocationService();
        moved.stopUserLocationService();
        moved.startUserLocationService();     // tried once only

        ASSERT_TRUE(test::waitUntil([&] { return fixedFixes >= 3; }));
        EXPECT_EQ(movedFixes, 0);
        ASSERT_EQ(console.notes().size(), 1) << console.notes().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(console.notes().first().contains(QStringLiteral("no position is reported")));
        EXPECT_TRUE(console.notes().first().contains(module));
    }
}

} // namespace
