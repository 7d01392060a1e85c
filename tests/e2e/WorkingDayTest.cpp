#include "WorkingDayFixture.h"

#include "orders/MainVC.h"
#include "orders/NewOrderView.h"
#include "platform/ui/TableView.h"
#include "sandbox/BookingService.h"
#include "support/LogFileReader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace vantro;
using namespace vantro::test;
using sandbox::BookingService;

namespace {

TEST_F(WorkingDay, OnDutyOfferedGrabbedCancelledAndOffDuty)
{
    launch();
    const auto logins = standIn.requestsTo(QStringLiteral("usr/autologin.shtml"));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body, "pwd=123456&type=1&usrName=13800138000");
    EXPECT_EQ(sample.mobileOfToken(token()), kMobile);
    // The service has him off duty: the restore leaves the off-duty display.
    ASSERT_TRUE(waitUntil([&] { return LogFileReader::contains(QStringLiteral("\"flag\":1")); }));
    EXPECT_TRUE(showsOffDuty());
    EXPECT_EQ(requests("dri/find.shtml"), 0u);

    goOnDutyByTap();
    EXPECT_TRUE(showsOnDuty());
    EXPECT_TRUE(bookings.isOnDuty(QString::fromLatin1(kMobile)));
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(requests("dri/repLoc.shtml"), 1u);

    // A booking: its card over the home screen, measured from where he announced himself.
    const QString bkId = book({{QStringLiteral("goTime"), QStringLiteral("20240115093000")}});
    NewOrderView *card = topCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(home->maOrderViews.size(), 1);
    EXPECT_EQ(card->geometry(), home->view()->rect());
    EXPECT_EQ(text(card, "lbFrom"), kPickUp);
    EXPECT_EQ(text(card, "lbTo"), kDestination);
    EXPECT_EQ(text(card, "lbMembers"), "此单乘客数:2人");
    EXPECT_EQ(text(card, "lbDistance"), "5.85公里");

    // The same booking pushed again shows nothing.
    EXPECT_EQ(book({{QStringLiteral("bkId"), bkId}}), bkId);
    EXPECT_EQ(home->maOrderViews.size(), 1);
    EXPECT_EQ(topCard(), card);

    // The grab: one request with the booking's id, the card goes, the box and the row come.
    const size_t reloads = requests("dri/unComplete.shtml");
    tap(card->findChild<QWidget *>(QStringLiteral("btnCatchOrder")));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "抢单成功"; }));
    const auto grabs = standIn.requestsTo(QStringLiteral("dri/getBk.shtml"));
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs[0].body, "bkId=" + bkId.toUtf8() + "&token=" + token().toUtf8());
    EXPECT_EQ(topCard(), nullptr);
    EXPECT_EQ(bookings.stateOf(bkId), BookingService::State::Grabbed);
    ASSERT_TRUE(waitUntil([&] { return home->tableView()->visibleCells().size() == 1; }));
    EXPECT_EQ(requests("dri/unComplete.shtml"), reloads + 1);
    layoutIfNeeded(home->view());
    const QWidget *row = home->tableView()->visibleCells().at(0);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(text(row, "lbName"), "张先生");
    EXPECT_EQ(text(row, "lbAddress"), "2024-01-15 09:30:00");
    EXPECT_EQ(text(row, "lbAddressFrom"), kPickUp);
    EXPECT_EQ(text(row, "lbAddressTo"), kDestination);
    EXPECT_EQ(text(row, "lbStatus"), "未接");
    EXPECT_EQ(text(row, "lbCount"), "2");
    pressDone();

    // Off duty is refused while the booking is open, and nothing goes out.
    tap(homeView("ivRight"));
    EXPECT_EQ(boxText(), "当前还有未完成的订单,不可以收车");
    pressDone();
    EXPECT_EQ(requests("dri/stop.shtml"), 0u);
    EXPECT_TRUE(showsOnDuty());

    // The passenger cancels; the box's button reloads the list, now empty.
    ASSERT_TRUE(bookings.cancel(bkId).ok());
    ASSERT_TRUE(waitUntil([&] { return boxText() == "乘客[张先生]已经取消订单"; }));
    EXPECT_EQ(requests("dri/unComplete.shtml"), reloads + 1);
    pressDone();
    ASSERT_TRUE(waitUntil([&] { return home->tableView()->visibleCells().isEmpty(); }));
    EXPECT_EQ(requests("dri/unComplete.shtml"), reloads + 2);

    // Now off duty goes out, and the display follows.
    tap(homeView("ivRight"));
    ASSERT_TRUE(waitUntil([&] { return showsOffDuty(); }));
    const auto stops = standIn.requestsTo(QStringLiteral("dri/stop.shtml"));
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].body, "token=" + token().toUtf8());
    EXPECT_FALSE(bookings.isOnDuty(QString::fromLatin1(kMobile)));
    EXPECT_FALSE(home->isCenterOn);
}

TEST_F(WorkingDay, ARestartKeepsTheShownOffersAndTheDuty)
{
    launch();
    ASSERT_TRUE(waitUntil([&] { return LogFileReader::contains(QStringLiteral("\"flag\":1")); }));
    goOnDutyByTap();
    const QString bkId = book();
    ASSERT_TRUE(topCard());

    // Launched anew while on duty: the restore shows the on-duty display and announces again.
    restart();
    EXPECT_EQ(requests("usr/autologin.shtml"), 2u);
    ASSERT_TRUE(waitUntil([&] { return showsOnDuty(); }));
    ASSERT_TRUE(waitForRequestsTurningTheClock("dri/repLoc.shtml", 2));
    const auto finds = standIn.requestsTo(QStringLiteral("dri/find.shtml"));
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[1].body, "radio=5000&seats=4&token=" + token().toUtf8() + "&x=34.7466&y=113.6253");
    EXPECT_TRUE(home->isCenterOn);

    // The booking shown before the restart shows nothing when it comes again.
    EXPECT_EQ(book({{QStringLiteral("bkId"), bkId}}), bkId);
    EXPECT_TRUE(home->maOrderViews.isEmpty());
    EXPECT_EQ(topCard(), nullptr);
    // A new one still does.
    book();
    EXPECT_TRUE(topCard());
    EXPECT_EQ(home->maOrderViews.size(), 1);
}

} // namespace
