#include "WorkingDayFixture.h"

#include "orders/MapMainVC.h"
#include "orders/CustomerPostionView.h"
#include "orders/OMClientListData.h"
#include "orders/OMOrderHistData.h"
#include "orders/OrderHistoryVC.h"
#include "driver_centre/MenuVC.h"
#include "platform/ui/BarButtonItem.h"
#include "ui/Button.h"
#include "wallet/MyBagMainVC.h"
#include "orders/ResultVC.h"
#include "orders/ScanBarCodeVC.h"
#include "orders/TransportVC.h"
#include "platform/MapView.h"
#include "platform/linux/LinuxMapClient.h"
#include "platform/linux/LinuxPositionSettings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "sandbox/BookingService.h"
#include "sandbox/TicketPicture.h"
#include "support/BarcodeImages.h"
#include "support/FakeCamera.h"
#include "support/LogFileReader.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>

using namespace vantro;
using namespace vantro::test;
using sandbox::BookingService;

namespace {

// The whole day of one booking, from the silent login to the history, each step by the
// driver's taps on what the program shows, with this machine's map client against the
// stand-in's map service and the ride ticket's own picture before the test camera.
class WorkingDayEndToEnd : public WorkingDay {
protected:
    void SetUp() override
    {
        WorkingDay::SetUp();
        Platform::get().map = std::make_shared<LinuxMapClient>(LinuxPositionSettings{});
        camera = std::dynamic_pointer_cast<FakeCamera>(Platform::get().camera.shared());
        ASSERT_TRUE(camera);
    }

    // The screen on top of the root stack, once the stack has caught up.
    template <class Screen>
    std::shared_ptr<Screen> shown()
    {
        if (!waitUntil([this] { return settled(); }))
            return nullptr;
        return std::dynamic_pointer_cast<Screen>(delegate->ncRoot()->topViewController());
    }

    QWidget *viewOf(const std::shared_ptr<ViewController> &screen, const char *name) const
    {
        return screen->view()->findChild<QWidget *>(QString::fromLatin1(name));
    }

    QString buttonText(const std::shared_ptr<ViewController> &screen, const char *name) const
    {
        const auto *button = qobject_cast<QAbstractButton *>(viewOf(screen, name));
        return button ? button->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }

    QByteArray lastBody(const char *path) const
    {
        const auto sent = standIn.requestsTo(QString::fromLatin1(path));
        return sent.empty() ? QByteArray() : sent.back().body;
    }

    // The route's length handed over, then its bubble placed on the platform clock's
    // delay after the end mark.
    bool routeDrawn(RouteMapVC &screen)
    {
        if (!waitUntil([&] { return screen.distanceSum.has_value(); }))
            return false;
        clock().advance(500);
        return waitUntil([&] { return screen.annoDistance != nullptr; });
    }

    std::shared_ptr<FakeCamera> camera;
};

TEST_F(WorkingDayEndToEnd, OneBookingFromTheSilentLoginToTheHistory)
{
    // Silent login from the saved one; the service has him off duty.
    launch();
    ASSERT_EQ(requests("usr/autologin.shtml"), 1u);
    EXPECT_EQ(lastBody("usr/autologin.shtml"), "pwd=123456&type=1&usrName=13800138000");
    ASSERT_TRUE(waitUntil([&] { return LogFileReader::contains(QStringLiteral("\"flag\":1")); }));
    EXPECT_TRUE(showsOffDuty());

    // On duty where the program thinks it is.
    goOnDutyByTap();
    EXPECT_TRUE(showsOnDuty());
    EXPECT_TRUE(bookings.isOnDuty(QString::fromLatin1(kMobile)));

    // A booking through the dispatch: its card over the home screen.
    const QString bkId = book({{QStringLiteral("goTime"), QStringLiteral("20240115093000")}});
    NewOrderView *card = topCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(text(card, "lbFrom"), kPickUp);
    EXPECT_EQ(text(card, "lbTo"), kDestination);
    EXPECT_EQ(text(card, "lbMembers"), "此单乘客数:2人");

    // The grab: the box, then the booking's row.
    tap(card->findChild<QWidget *>(QStringLiteral("btnCatchOrder")));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "抢单成功"; }));
    EXPECT_EQ(lastBody("dri/getBk.shtml"), "bkId=" + bkId.toUtf8() + "&token=" + token().toUtf8());
    EXPECT_EQ(bookings.stateOf(bkId), BookingService::State::Grabbed);
    pressDone();
    ASSERT_TRUE(waitUntil([&] { return home->tableView()->visibleCells().size() == 1; }));
    layoutIfNeeded(home->view());
    QWidget *row = home->tableView()->visibleCells().at(0);
    EXPECT_EQ(text(row, "lbStatus"), "未接");

    // The pick-up map of the row's passenger.
    tap(row);
    const auto pickUp = shown<MapMainVC>();
    ASSERT_TRUE(pickUp);
    ASSERT_TRUE(pickUp->clientData);
    EXPECT_EQ(pickUp->clientData->bkId, bkId);
    EXPECT_EQ(pickUp->title(), "乘客信息");

    // Its route from where he is to the pick-up point, drawn on its map view with the
    // length's bubble; the driver's address from the map service.
    ASSERT_TRUE(routeDrawn(*pickUp));
    EXPECT_GT(*pickUp->distanceSum, 0);
    EXPECT_EQ(pickUp->mapView()->overlays().size(), 1);
    EXPECT_FALSE(pickUp->mapView()->annotations().isEmpty());
    EXPECT_TRUE(pickUp->mapView()->isVisible());
    EXPECT_EQ(pickUp->addressView()->lbClient()->text(), kPickUp);
    EXPECT_FALSE(pickUp->addressView()->lbDriver()->text().isEmpty());

    // Picked up: the button twice, the confirmation, back home with the row marked.
    EXPECT_EQ(buttonText(pickUp, "btnBottom"), "去接乘客");
    tap(viewOf(pickUp, "btnBottom"));
    EXPECT_EQ(pickUp->title(), "接乘客中");
    EXPECT_EQ(buttonText(pickUp, "btnBottom"), "接到乘客");
    tap(viewOf(pickUp, "btnBottom"));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "确定已经接到乘客?"; }));
    pressDone();
    ASSERT_TRUE(shown<MainVC>());
    EXPECT_TRUE(pickUp->clientData->isInCar);
    layoutIfNeeded(home->view());
    row = home->tableView()->visibleCells().at(0);
    EXPECT_EQ(text(row, "lbStatus"), "已接");

    // The trip map: every row picked up, so the start goes without a question.
    tap(homeView("ivLeft"));
    const auto trip = shown<TransportVC>();
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->title(), "行程中");
    EXPECT_EQ(trip->addressView()->lbDriver()->text(), kPickUp);
    EXPECT_EQ(trip->addressView()->lbClient()->text(), kDestination);
    ASSERT_TRUE(routeDrawn(*trip));
    EXPECT_EQ(trip->mapView()->overlays().size(), 1);

    // Arrival: the completion with status 3, and the arrival screen over the trip map.
    EXPECT_EQ(buttonText(trip, "btnBottom"), "到达目的地");
    tap(viewOf(trip, "btnBottom"));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "到达目的地?"; }));
    pressDone();
    const auto arrival = shown<ResultVC>();
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->title(), "到达付款");
    ASSERT_TRUE(waitUntil([&] { return bookings.stateOf(bkId) == BookingService::State::Completed; }));
    ASSERT_EQ(requests("dri/updateBkStatus.shtml"), 1u);
    EXPECT_EQ(lastBody("dri/updateBkStatus.shtml"), "bkId=" + bkId.toUtf8() + "&status=3&token=" + token().toUtf8());
    EXPECT_EQ(text(arrival->view(), "lbFrom"), kPickUp);
    EXPECT_EQ(text(arrival->view(), "lbTo"), kDestination);

    // The passenger's ticket, the stand-in's own picture of it, before the camera: the
    // scanner reads it, goes, and the redemption's answer shows over the arrival screen.
    const QString ticket = bookings.ticketOf(bkId);
    ASSERT_FALSE(ticket.isEmpty());
    const QImage picture = QImage::fromData(sandbox::TicketPicture::png(ticket), "PNG");
    ASSERT_FALSE(picture.isNull());
    tap(viewOf(arrival, "btnScan"));
    const auto scanner = shown<ScanBarCodeVC>();
    ASSERT_TRUE(scanner);
    ASSERT_TRUE(waitUntil([&] { return camera->starts == 1; }));
    camera->push(cameraFrame({{picture, QPoint(460, 180)}}));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "验票成功,扣费5元"; }));
    EXPECT_EQ(camera->stops, 1);
    EXPECT_EQ(shown<ResultVC>(), arrival);
    ASSERT_EQ(requests("dri/disc.shtml"), 1u);
    EXPECT_EQ(lastBody("dri/disc.shtml"), "dToken=" + token().toUtf8() + "&sn=" + ticket.toUtf8() + "." + bkId.toUtf8() +
                                              "&token=" + token().toUtf8());
    pressDone();

    // "收车": back home, off duty on the service and on the screen.
    tap(viewOf(arrival, "btnStop"));
    ASSERT_TRUE(shown<MainVC>());
    ASSERT_TRUE(waitUntil([&] { return requests("dri/stop.shtml") == 1u; }));
    EXPECT_EQ(lastBody("dri/stop.shtml"), "token=" + token().toUtf8());
    ASSERT_TRUE(waitUntil([&] { return showsOffDuty(); }));
    EXPECT_FALSE(bookings.isOnDuty(QString::fromLatin1(kMobile)));
    EXPECT_TRUE(home->tableView()->visibleCells().isEmpty());

    // The history, through the personal centre and the wallet: the day's booking first, completed.
    tap(home->leftBarItem()->view());
    const auto menu = shown<MenuVC>();
    ASSERT_TRUE(menu);
    tap(menu->btnSystemSetting());
    const auto wallet = shown<MyBagMainVC>();
    ASSERT_TRUE(wallet);
    tap(wallet->btnOrders());
    const auto history = shown<OrderHistoryVC>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(waitUntil([&] { return settled() && !history->ds.isEmpty(); }));
    EXPECT_EQ(lastBody("dri/getBkByUID.shtml"), "begin=0&end=10&token=" + token().toUtf8());
    EXPECT_EQ(history->ds.first()->bkId, bkId);
    layoutIfNeeded(history->view());
    ASSERT_FALSE(history->tableView()->visibleCells().isEmpty());
    const QWidget *past = history->tableView()->visibleCells().at(0);
    EXPECT_EQ(text(past, "lbStatus"), "已完成");
    EXPECT_EQ(text(past, "lbStart"), kPickUp);
    EXPECT_EQ(text(past, "lbEnd"), kDestination);
    EXPECT_EQ(text(past, "lbCost"), "扣费5元");
}

} // namespace
