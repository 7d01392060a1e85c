/*
 * Checks how the home screen's list of bookings is reloaded, marked, tapped and emptied. The tests
 * script the reply of "dri/unComplete.shtml", call the screen's own methods and then read
 * clientInfo, the table and the top view controller. The state they share is isInCar, set by hand
 * on a row: it decides whether a tap opens the map, whether the trip can start and whether a
 * reappearance reloads. Replies come in later, so a test waits for the request or the answer
 * before it judges the result.
 */
#include "HomeScreenTest.h"

#include "orders/MainCell.h"
#include "orders/MapMainVC.h"
#include "orders/TransportVC.h"

#include <gtest/gtest.h>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

// Gives the ids in row order. No list and a list without rows both give an empty result, so a test
// that must tell them apart looks at clientInfo as well.
QStringList bookingIds(const MainVC &home)
{
    QStringList ids;
    if (home.clientInfo) {
        for (const auto &row : home.clientInfo->data)
            ids << row->bkId;
    }
    return ids;
}

} // namespace

TEST_F(HomeScreen, ARefusalOrAReplyThatIsNotJsonKeepsTheRowsTheCountAndTheMarks)
{
    struct Case {
        const char *name;
        Reply reply;
    } cases[] = {
        {"refused without data", Reply::json(R"({"success":false,"msg":"稍后再试"})")},
        {"not JSON", Reply::json("<html>busy</html>")},
        {"HTTP error", Reply::json("{}", 500)},
    };
    launch();
    logIn();
    loadRows(rows({row("B1"), row("B2")}));
    home->clientInfo->data[0]->isInCar = true;
    // Holds the list object itself, so the comparison below fails even if a reload puts an equal
    // list in its place.
    const auto kept = home->clientInfo;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply("dri/unComplete.shtml", c.reply);
        // Earlier reloads have been counted already, so the wait is for one answer more than there
        // were before this case.
        const size_t before = requests("dri/unComplete.shtml");
        home->loadLatestOrders();
        ASSERT_TRUE(waitForAnswers("dri/unComplete.shtml", int(before) + 1));
        EXPECT_EQ(home->clientInfo, kept);
        EXPECT_EQ(home->clientInfo->count, 2);
        EXPECT_TRUE(home->clientInfo->data[0]->isInCar);
        EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 2);
        EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
    }
}

TEST_F(HomeScreen, AReloadCarriesThePickUpOverByBookingIdNotByPlace)
{
    launch();
    logIn();
    loadRows(rows({row("B1"), row("B2")}));
    // B2 moves from row 1 to row 0 in the next reply. A mark kept by place would end up on B3, the
    // new row 1.
    home->clientInfo->data[1]->isInCar = true;   // B2
    loadRows(rows({row("B2"), row("B3"), row("B1")}));
    ASSERT_EQ(bookingIds(*home), QStringList({"B2", "B3", "B1"}));
    EXPECT_TRUE(home->clientInfo->data[0]->isInCar);
    EXPECT_FALSE(home->clientInfo->data[1]->isInCar);
    EXPECT_FALSE(home->clientInfo->data[2]->isInCar);
    // The carried mark must reach the cell too: the picked-up row cannot be selected, while its
    // neighbour still can.
    EXPECT_EQ(home->tableView()->cellForRowAtIndexPath({0, 0})->selectionStyle(), TableViewCell::SelectionStyle::None);
    EXPECT_EQ(home->tableView()->cellForRowAtIndexPath({0, 1})->selectionStyle(), TableViewCell::SelectionStyle::Default);
}

TEST_F(HomeScreen, OfOverlappingReloadsOnlyTheLatestReplyIsApplied)
{
    launch();
    logIn();
    service().handle("dri/unComplete.shtml", [this](const RecordedRequest &) {
        // The first reload's reply comes last.
        if (requests("dri/unComplete.shtml") == 1) {
            Reply slow = Reply::json(rows({row("OLD")}));
            slow.delay = std::chrono::milliseconds(300);
            return slow;
        }
        return Reply::json(rows({row("NEW")}));
    });
    // The handler takes the request that makes the count 1 for the slow one. Requests from before
    // this point would shift that count, so they are dropped first.
    service().clearRequests();
    home->loadLatestOrders();
    // The second reload must not start until the first has reached the service, or it could be the
    // one that gets the slow reply.
    ASSERT_TRUE(waitForRequests("dri/unComplete.shtml", 1));
    home->loadLatestOrders();
    ASSERT_TRUE(waitUntil([this] { return bookingIds(*home) == QStringList({"NEW"}); }));
    // Without this wait the last check could run before the OLD rows have arrived, and would prove
    // nothing.
    ASSERT_TRUE(waitForAnswers("dri/unComplete.shtml", 2)) << "the first reload's reply has come too";
    EXPECT_EQ(bookingIds(*home), QStringList({"NEW"}));
}

// The end of the shift empties the list: a reload still on its way does not fill it again.
TEST_F(HomeScreen, AReloadUnderWayWhenTheShiftEndsLeavesTheListEmpty)
{
    launch();
    logIn();
    service().reply("dri/stop.shtml", Reply::success());
    Reply slow = Reply::json(rows({row("B1")}));
    // The delay leaves time for the stop request to be answered while the reload is still on its
    // way.
    slow.delay = std::chrono::milliseconds(300);
    service().reply("dri/unComplete.shtml", slow);
    service().clearRequests();
    home->loadLatestOrders();
    ASSERT_TRUE(waitForRequests("dri/unComplete.shtml", 1));
    home->stopWork();
    ASSERT_TRUE(waitForAnswers("dri/stop.shtml", 1));
    // The late rows must have come in before the list is looked at, otherwise it would be empty
    // for the wrong reason.
    ASSERT_TRUE(waitForAnswers("dri/unComplete.shtml", 1));
    EXPECT_TRUE(bookingIds(*home).isEmpty());
    EXPECT_FALSE(home->clientInfo);
}

// Without a pick-up the screen only shows a notice, with all rows picked up it opens the trip at
// once, and with some it asks first.
TEST_F(HomeScreen, StartingTheTripCountsThePickedUpPassengers)
{
    struct Case {
        const char *name;
        QList<bool> inCar;
        QString box;          // empty: none
        bool opensAtOnce;
    } cases[] = {
        {"no rows", {}, "当前接到乘客数量为0, 不可以启程", false},
        {"none picked up", {false, false}, "当前接到乘客数量为0, 不可以启程", false},
        {"all picked up", {true, true}, "", true},
        {"some picked up", {false, true}, "确定乘客已上车, 开始计费?", false},
    };
    launch();
    logIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> items;
        for (int i = 0; i < c.inCar.size(); ++i)
            items << row(QByteArray("T" + QByteArray::number(i)).constData());
        // The JSON is put together here because rows() takes an initializer list, whose length is
        // fixed in the source, while the number of rows changes with the case.
        QByteArray json = R"({"success":true,"count":)" + QByteArray::number(items.size()) + R"(,"data":[)" +
                          items.join(",") + "]}";
        // The cases use the same ids, T0 and T1, and a reload carries marks over by id. Dropping
        // the list first gives each case fresh rows.
        home->clientInfo.reset();
        loadRows(json);
        for (int i = 0; i < c.inCar.size(); ++i)
            home->clientInfo->data[i]->isInCar = c.inCar[i];

        home->onClickStartTransport();
        settle();
        EXPECT_EQ(boxText(), c.box);
        auto trip = std::dynamic_pointer_cast<TransportVC>(top());
        EXPECT_EQ(bool(trip), c.opensAtOnce);
        // Of the two kinds of box only the question has a trip behind it: {false, true} is
        // confirmed here, while {false, false} has a box but no pick-up.
        if (!c.opensAtOnce && !c.box.isEmpty() && c.inCar.contains(true)) {
            pressDone();
            settle();
            trip = std::dynamic_pointer_cast<TransportVC>(top());
            ASSERT_TRUE(trip);
        }
        if (trip) {
            // The first passenger in the car, whatever the first row is.
            const int firstInCar = int(c.inCar.indexOf(true));
            // For {false, true} the index is 1, so the trip starts with the second row, yet it is
            // handed the whole list.
            EXPECT_EQ(trip->clientData, home->clientInfo->data[firstInCar]);
            EXPECT_EQ(trip->clientListData, home->clientInfo->data);
            EXPECT_EQ(trip->title(), "行程中");
        }
        // The box and the trip screen would otherwise still be there when the next case reads
        // boxText() and top().
        QTAlertViewUtil::instance().dismiss();
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(HomeScreen, TheConfirmedTripOpensNothingWhenThePickUpsAreGoneMeanwhile)
{
    launch();
    logIn();
    loadRows(rows({row("B1"), row("B2")}));
    home->clientInfo->data[1]->isInCar = true;
    home->onClickStartTransport();
    ASSERT_EQ(boxText(), "确定乘客已上车, 开始计费?");
    // The mark goes while the question is still showing, so the button's action has to look at the
    // rows again instead of relying on what was true when it asked.
    home->clientInfo->data[1]->isInCar = false;   // a later list without the mark
    pressDone();
    settle();
    EXPECT_EQ(top(), home);
}

TEST_F(HomeScreen, ARowTapOpensThePickUpMapOnceAndNotForAPickedUpRow)
{
    launch();
    logIn();
    loadRows(rows({row("B1"), row("B2")}));
    home->clientInfo->data[1]->isInCar = true;
    const auto data = home->clientInfo->data;

    // Row 1 is marked as picked up, so the tap must leave the home screen on top.
    tap(home->tableView()->cellForRowAtIndexPath({0, 1}));
    settle();
    EXPECT_EQ(top(), home);

    tap(home->tableView()->cellForRowAtIndexPath({0, 0}));
    // Called directly and before settle(), so it arrives while the first tap's push is still under
    // way. Two view controllers, home and one map, show that it added nothing.
    home->didSelectRowAtIndexPath(home->tableView(), {0, 0});   // a double tap's second
    settle();
    ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 2u);
    auto map = std::dynamic_pointer_cast<MapMainVC>(top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->title(), "乘客信息");
    EXPECT_EQ(map->clientData, data[0]);
    EXPECT_EQ(map->clientListData, data);
    delegate->ncRoot()->popViewControllerAnimated(false);
    settle();
    // Coming back clears the selection, so the row does not stay highlighted.
    EXPECT_FALSE(home->tableView()->indexPathForSelectedRow());
}

// Covers the home screen with another one and uncovers it again, first with the only row marked
// and then without the mark.
TEST_F(HomeScreen, TheReappearanceRedrawsWithAPickUpAndReloadsWithout)
{
    launch();
    logIn();
    loadRows(rows({row("B1")}));
    for (bool inCar : {true, false}) {
        SCOPED_TRACE(inCar);
        home->clientInfo->data[0]->isInCar = inCar;
        const size_t before = requests("dri/unComplete.shtml");
        delegate->ncRoot()->pushViewController(std::make_shared<MapMainVC>(), false);
        settle();
        delegate->ncRoot()->popViewControllerAnimated(false);
        settle();
        if (inCar) {
            // That no request is sent cannot be waited for, so the loop is given 50 ms in which a
            // wrong one would show up.
            spinEventLoop(std::chrono::milliseconds(50));
            EXPECT_EQ(requests("dri/unComplete.shtml"), before);
        } else {
            EXPECT_TRUE(waitForRequests("dri/unComplete.shtml", before + 1));
        }
    }
}

TEST_F(HomeScreen, ARowsCallAsksBeforeDialling)
{
    launch();
    logIn();
    loadRows(rows({row("B1")}));
    auto *cell = dynamic_cast<MainCell *>(home->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell && cell->onClickCall);
    EXPECT_EQ(cell->data, home->clientInfo->data[0]);
    // Runs the cell's callback as its call button would. The check ends at the question, which has
    // to come before any call.
    cell->onClickCall(cell->mobile);
    EXPECT_EQ(boxText(), "呼叫此号码?");
}

TEST_F(HomeScreen, StopWorkEmptiesTheListFirstAndGoesOffDuty)
{
    launch();
    logIn();
    home->isCenterOn = true;
    home->updateButtonUI();
    loadRows(rows({row("B1")}));
    service().reply("dri/stop.shtml", Reply::success());
    home->stopWork();
    // Read straight after the call, with no turn of the event loop between, so the rows must go
    // before the service has answered. The duty state changes later and is waited for.
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(waitUntil([this] { return !home->isCenterOn; }));
    EXPECT_EQ(requests("dri/stop.shtml"), 1u);
}
