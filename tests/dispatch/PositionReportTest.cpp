#include "platform/AppSettings.h"
#include "dispatch/DispatchFixture.h"
#include "net/HttpUtil.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "session/LocationManager.h"
#include "support/ConsoleCapture.h"
#include "support/FakeMapClient.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

class PositionReport : public DispatchFixture {
protected:
    // The base sets up the service first; only then can the reply for the report be registered on
    // it.
    void SetUp() override
    {
        DispatchFixture::SetUp();
        service().reply("dri/repLoc.shtml", Reply::success());
    }

    std::vector<sandbox::RecordedRequest> reports() const { return service().requestsTo("dri/repLoc.shtml"); }
    // Returns once at least n requests have arrived, so it cannot show that there are no more. A
    // test that needs the exact number also compares reports().size().
    bool waitForReports(std::size_t n) const
    {
        return waitUntil([&] { return reports().size() >= n; });
    }
    // Counts entries equal to the whole text. Each tick writes one, whether or not a report
    // follows.
    int workingNotes() const
    {
        return int(console().notes().count(QStringLiteral("更新司机位置正在工作")));
    }

    static UserLocation at(double latitude, double longitude)
    {
        return UserLocation{UserLocation::Location{Coordinate{latitude, longitude}}, std::nullopt};
    }
};

// A second start adds a timer and does not replace the first, so one interval gives 2 reports and
// two intervals give 4.
TEST_F(PositionReport, EachStartedTimerReportsEvery300Seconds)
{
    logIn();
    LocationManager::instance().startAutoUpload();
    LocationManager::instance().startAutoUpload();

    // One millisecond short of the interval: starting a timer does not report at once.
    clock().advance(300'000 - 1);                         // 300 s
    EXPECT_EQ(workingNotes(), 0);
    EXPECT_EQ(map->locationService(), nullptr);             // no fix asked for yet

    clock().advance(1);
    ASSERT_TRUE(waitForReports(2));
    EXPECT_EQ(workingNotes(), 2);

    clock().advance(300'000);
    ASSERT_TRUE(waitForReports(4));
    EXPECT_EQ(workingNotes(), 4);
    // The wait above would also accept a fifth report; this rules it out.
    EXPECT_EQ(reports().size(), 4u);
}

TEST_F(PositionReport, SendsLatitudeAsXAndLongitudeAsYAfterTheToken)
{
    struct Case {
        Coordinate position;
        // The exact bytes sent: 30 goes out without a decimal part, and 0.000015 must not become
        // 1.5e-05, as a general number format would write it.
        QByteArray body;
    } cases[] = {
        {{34.7466, 113.6253}, "token=T-SESSION&x=34.7466&y=113.6253"},
        {{30, 120}, "token=T-SESSION&x=30&y=120"},
        {{-33.8688, -151.2093}, "token=T-SESSION&x=-33.8688&y=-151.2093"},
        {{0.0001, 0.000015}, "token=T-SESSION&x=0.0001&y=0.000015"},      // never an exponent
    };
    logIn();
    std::size_t sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        map->setPosition(c.position);
        LocationManager::instance().doUploadDriverPos();
        // Moves no time but runs what is due now, which is how the fake delivers its fix.
        clock().advance(0);                                 // the fix
        // Requests pile up over the cases, so case n waits for the nth one, and back() below is
        // then its own.
        ASSERT_TRUE(waitForReports(++sent));
        const sandbox::RecordedRequest request = reports().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
        ASSERT_TRUE(LocationManager::instance().userLocation());
        EXPECT_EQ(*LocationManager::instance().userLocation(), at(c.position.latitude, c.position.longitude));
    }
}

TEST_F(PositionReport, LoggedOutEachTickOnlyWritesTheNote)
{
    LocationManager::instance().startAutoUpload();
    clock().advance(2 * 300'000);
    EXPECT_EQ(workingNotes(), 2);
    EXPECT_EQ(map->locationService(), nullptr);             // no fix asked for
    // A request that must not happen cannot be waited for, so its absence is read from the log.
    EXPECT_FALSE(LogFileReader::contains("dri/repLoc.shtml"));
    EXPECT_FALSE(LocationManager::instance().userLocation());

    // Logged in later, the same timer reports.
    logIn();
    // The timer started while logged out is still running: this is its third tick, and the login
    // is looked at anew on each one.
    clock().advance(300'000);
    EXPECT_TRUE(waitForReports(1));
}

TEST_F(PositionReport, NoPositionSendsNothingAndKeepsTheLastOne)
{
    struct Case {
        const char *name;
        bool answers;       // false: the location service never reports
    } cases[] = {
        {"a fix without a position", true},
        {"no fix at all", false},
    };
    logIn();
    const UserLocation previous = at(34.75, 113.62);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so the second does not depend on what the first left behind.
        LocationManager::instance().setUserLocation(previous);
        map->setPosition(std::nullopt);
        map->setAnswersStarts(c.answers);
        LocationManager::instance().doUploadDriverPos();
        clock().advance(10'000 + 1);                        // a fix that never comes is given up after 10 s
        ASSERT_NE(map->locationService(), nullptr);
        // Without this check the test would also pass if the manager never asked for a fix and so
        // sent nothing.
        EXPECT_GE(map->locationService()->starts(), 1);     // a fix was asked for
        EXPECT_EQ(LocationManager::instance().userLocation(), previous);
        EXPECT_FALSE(LogFileReader::contains("dri/repLoc.shtml"));     // the request path logs every call
    }
    EXPECT_TRUE(reports().empty());
}

TEST_F(PositionReport, TheSampleServiceKeepsTheLastPositionOfTheLoggedInDriver)
{
    sandbox::SampleService sample;
    sample.install(service());
    bool loggedIn = false;
    // Logs in through the service and not with logIn(), so the token comes from the sample's own
    // reply and the sample can lead a report back to this driver.
    HttpUtil::instance().startNormalAsyncAction<OMLoginInfo>(
        url("usr/login.shtml"), {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", 1}},
        [&](std::shared_ptr<OMLoginInfo> reply) {
            ASSERT_TRUE(reply && reply->success);
            UserAction::instance().setUserLoginInfo(reply);
            loggedIn = true;
        },
        [](const QString &message) { FAIL() << message.toStdString(); }, HttpRequestType::Post, true);
    // The callback writes to a local variable by reference, so the test must not go on before it
    // has run; the reports below also need the login it stores.
    ASSERT_TRUE(waitUntil([&] { return loggedIn; }));

    for (const Coordinate position : {Coordinate{34.7466, 113.6253}, Coordinate{34.75, 113.63}}) {
        map->setPosition(position);
        LocationManager::instance().doUploadDriverPos();
        clock().advance(0);
        const std::pair<double, double> expected{position.latitude, position.longitude};
        // Latitude comes first in the pair. The doubles are compared exactly, so the text form in
        // the request must lose no digits.
        EXPECT_TRUE(waitUntil([&] { return sample.lastPositionOf("13800138000") == expected; }));
    }
}

} // namespace
