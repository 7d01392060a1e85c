#include "ShotScreens.h"

#include "KitSampleVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "net/JsonModelMapper.h"
#include "orders/MainVC.h"
#include "orders/NewOrderView.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "session/LocationManager.h"
#include "orders/OMClientList.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "session/LoginMainVC.h"
#include "ui/QTAlertViewUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

namespace vantro::shot {

namespace {

void showSampleMessageBox(ViewController &)
{
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("乘客已经上车了吗?确认后将开始行程,途中请注意安全,到达目的地后请点击到达目的地。"), {}, {});
}

// The launch's own requests have no service to answer them here: let them fail, then
// take their notices away.
void quietHome()
{
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ProgressOverlay::dismiss();
}

// The stand-in's sample offer as the push brings it, shown by the home screen as it
// shows offers, the driver at the stand-in's fixed position.
NewOrderView *showSampleOfferCard(ViewController &screen)
{
    quietHome();
    UserLocation driver;
    driver.location = UserLocation::Location{Coordinate{34.7466, 113.6253}};
    LocationManager::instance().setUserLocation(driver);

    const QByteArray from =
        R"({"op":"bk_inf","bkId":"BK20261226093000","clientId":"C1001","clientName":"张先生",)"
        R"("goTime":"20261226100000","fromAddr":"郑州市金水区花园路与农业路交叉口","fromX":"34.7725",)"
        R"("fromY":"113.6810","toAddr":"开封市龙亭区开封站","toX":"34.7792","toY":"114.3380",)"
        R"("mobile":"13800138001","num":2})";
    Platform::get().notifications->post(QStringLiteral("kNoteReceOrder"),
                                        {{QStringLiteral("op"), QStringLiteral("bk_inf")},
                                         {QStringLiteral("from"), QString::fromUtf8(from)}});
    auto &home = static_cast<MainVC &>(screen);
    return home.maOrderViews.isEmpty() ? nullptr : home.maOrderViews.back().data();
}

void showOfferCard(ViewController &home)
{
    showSampleOfferCard(home);
}

void showRefusedOfferCard(ViewController &home)
{
    if (NewOrderView *card = showSampleOfferCard(home))
        card->showFailedWithMessage(QStringLiteral("有更近司机抢单"));
}

void showOffDuty(ViewController &)
{
    quietHome();
}

void showOnDutyWithABooking(ViewController &screen)
{
    quietHome();
    auto &home = static_cast<MainVC &>(screen);
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-SHOT");
    UserAction::instance().setUserLoginInfo(driver);
    home.clientInfo = JsonModelMapper::fromJson<OMClientList>(
        R"({"success":true,"count":1,"data":[{"bkId":"B1001","usrName":"张先生","mobile":"13900000001",)"
        R"("fromAddr":"郑州东站","toAddr":"开封市鼓楼区","goTime":"20240115093000","num":2}]})");
    home.isCenterOn = true;
    home.updateButtonUI();
    home.tableView()->reloadData();
}

} // namespace

const std::vector<ShotScreen> &shotScreens()
{
    // One line per screen: {name, make<Class>, Show::Push or Show::Present, an optional step once shown}.
    static const std::vector<ShotScreen> screens = {
        {QStringLiteral("MainVC"), {}, Show::Root, {}},
        {QStringLiteral("OfferCard"), {}, Show::Root, showOfferCard},
        {QStringLiteral("OfferCardRefused"), {}, Show::Root, showRefusedOfferCard},
        {QStringLiteral("home-off-duty"), {}, Show::Root, showOffDuty},
        {QStringLiteral("home-on-duty"), {}, Show::Root, showOnDutyWithABooking},
        {QStringLiteral("KitSampleVC"), make<KitSampleVC>, Show::Push, {}},
        {QStringLiteral("MessageBox"), make<KitSampleVC>, Show::Push, showSampleMessageBox},
        {QStringLiteral("LoginMainVC"), make<LoginMainVC>, Show::Present, {}},
        {QStringLiteral("RegisterOneVC"), make<RegisterOneVC>, Show::Push, {}},
        {QStringLiteral("ForgetPwdOneVC"), make<ForgetPwdOneVC>, Show::Push, {}},
    };
    return screens;
}

} // namespace vantro::shot
