#include "platform/AppSettings.h"
#include "orders/BaiduMapUtil.h"
#include "platform/Platform.h"
#include "support/ConsoleCapture.h"
#include "support/FakeMapClient.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <vector>

using namespace vantro;
using vantro::test::FakeMapClient;

namespace {

// A fixed limit of the test's own, so that deadlines can be hit to the millisecond on the manual
// clock.
constexpr int positionTimeoutMs = 1000;

class MapWrapper : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        map = std::make_shared<FakeMapClient>();
        Platform::get().map = map;
        AppSettings::current().positionTimeoutMs = positionTimeoutMs;
    }

    static BaiduMapUtil &util() { return BaiduMapUtil::instance(); }

    // A request whose answers are collected; a second answer would be a fault.
    std::vector<UserLocation> &ask()
    {
        // A new slot per request keeps the callers' answers apart. The callback keeps the slot's
        // address, which a list leaves valid when more slots are added; a vector could move them.
        answers.emplace_back();
        std::vector<UserLocation> *slot = &answers.back();
        util().startLocationWithCallback([slot](const UserLocation &l) { slot->push_back(l); });
        return *slot;
    }

    // The fake may have no location service yet, which counts as not updating.
    bool updating() const { return map->locationService() && map->locationService()->isUpdating(); }

    std::shared_ptr<FakeMapClient> map;
    std::list<std::vector<UserLocation>> answers;
};

// A report with a position and no heading.
UserLocation at(double latitude, double longitude)
{
    return UserLocation{UserLocation::Location{{latitude, longitude}}, std::nullopt};
}

TEST_F(MapWrapper, OneFixAnswersEveryWaitingCallerOnce)
{
    // Stops the fake from answering a start by itself, so the test decides when a report comes.
    map->setAnswersStarts(false);
    auto &first = ask();
    auto &second = ask();
    EXPECT_TRUE(updating());
    EXPECT_TRUE(map->locationService()->allowsBackgroundUpdates());

    map->deliver(at(34.75, 113.62));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0], at(34.75, 113.62));
    EXPECT_EQ(second[0], at(34.75, 113.62));
    // Nobody waits after the shared answer, so the updates have stopped.
    EXPECT_FALSE(updating());
    EXPECT_EQ(util().currentUserLoction(), at(34.75, 113.62));

    // A later report and the passing deadlines reach nobody again.
    map->deliver(at(1, 2));
    // Reaches the deadline of both requests, which must not answer them a second time.
    clock().advance(positionTimeoutMs);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    // A report without waiting callers still becomes the current location.
    EXPECT_EQ(util().currentUserLoction(), at(1, 2));
}

TEST_F(MapWrapper, TheFirstReportAnswersAsItCame)
{
    // The flag selects whether the fake sends a heading or a position report. Either kind ends the
    // wait, even when it carries no position.
    struct Case { const char *name; bool heading; UserLocation report; } cases[] = {
        {"position report", false, at(34.7466, 113.6253)},
        {"heading report", true, UserLocation{UserLocation::Location{{30.5, 114.3}}, 90.0}},
        {"position report without a position", false, UserLocation{}},
        {"heading report without a position", true, UserLocation{std::nullopt, 45.0}},
    };
    map->setAnswersStarts(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto &answer = ask();
        ASSERT_TRUE(updating());
        map->deliver(c.report, c.heading);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0], c.report);
        // The report is stored as it came, so one without a position replaces the location kept
        // from the row before.
        EXPECT_EQ(util().currentUserLoction(), c.report);
        EXPECT_FALSE(updating());
    }
}

TEST_F(MapWrapper, ACallerAskingAgainFromItsCallbackWaitsForTheNextReport)
{
    map->setAnswersStarts(false);
    std::vector<UserLocation> again;
    int firstCalls = 0;
    util().startLocationWithCallback([&](const UserLocation &) {
        ++firstCalls;
        // Registers a new request while the first is being answered. It must not be served by the
        // same report, or a caller that asks again each time would loop without end.
        util().startLocationWithCallback([&](const UserLocation &l) { again.push_back(l); });
    });

    map->deliver(at(1, 1));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(updating());            // restarted for the new request

    // Goes to the inner request alone: again holds (2, 2) and the first callback stays at one run.
    map->deliver(at(2, 2));
    EXPECT_EQ(firstCalls, 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], at(2, 2));
}

TEST_F(MapWrapper, ARequestWithoutAFixAnswersAnAbsentLocationAtItsDeadline)
{
    map->setAnswersStarts(false);
    // This caller's answer is ignored; it is there so that the fix below is taken in.
    ask();
    map->deliver(at(5, 6));              // an earlier fix
    ASSERT_EQ(util().currentUserLoction(), at(5, 6));

    auto &early = ask();
    // The early request is due at 1000 and the late one, made at 400, at 1400. The next step of
    // 599 stops at 999, and one more millisecond reaches the first deadline.
    clock().advance(400);
    auto &late = ask();

    clock().advance(positionTimeoutMs - 401);
    EXPECT_TRUE(early.empty());
    clock().advance(1);
    ASSERT_EQ(early.size(), 1u);
    // A timeout answers with no location instead of passing off the earlier fix (5, 6) as a new
    // one.
    EXPECT_FALSE(early[0].location.has_value());
    EXPECT_TRUE(late.empty());
    EXPECT_TRUE(updating());             // the late caller still waits
    // The absent answer goes to the caller and does not overwrite the last known location.
    EXPECT_EQ(util().currentUserLoction(), at(5, 6));

    map->deliver(at(7, 8));
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0], at(7, 8));
    EXPECT_EQ(early.size(), 1u);

    // The last waiting caller timing out stops the updates.
    auto &lone = ask();
    // This caller asked at 1000, so it is due at 2000. The step also passes 1400, the deadline of
    // the late caller that has been answered already.
    clock().advance(positionTimeoutMs);
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_FALSE(lone[0].location.has_value());
    EXPECT_FALSE(updating());
    EXPECT_EQ(util().currentUserLoction(), at(7, 8));
}

TEST_F(MapWrapper, ServiceStartsTheEngineWithTheAccessKeyAndNotesTheNetworkState)
{
    // State 0 has a wording of its own; state 2 is noted by its number.
    struct Case { int state; QString note; } cases[] = {
        {0, QStringLiteral("联网成功")},
        {2, QStringLiteral("onGetNetworkState 2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // A new wrapper and a new fake per row, so the started keys hold one entry.
        BaiduMapUtil::resetInstance();
        map = std::make_shared<FakeMapClient>();
        Platform::get().map = map;
        map->setNetworkState(c.state);
        // The key differs per row, so a key remembered from the previous row would be noticed.
        AppSettings::current().MapAccessKey = QStringLiteral("map-key-%1").arg(c.state);
        test::ConsoleCapture console;

        util().startService();
        EXPECT_EQ(map->startedKeys(), QStringList{QStringLiteral("map-key-%1").arg(c.state)});
        EXPECT_EQ(console.notes(), QStringList{c.note});
    }
}

} // namespace
