#include "ShotScreens.h"

#include "KitSampleVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "net/JsonModelMapper.h"
#include "orders/ClientInCarStatusView.h"
#include "orders/MainVC.h"
#include "orders/MapMainVC.h"
#include "orders/TransportVC.h"
#include "platform/AppSettings.h"
#include "platform/MapView.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxUrlOpener.h"
#include "platform/ui/TableView.h"
#include "sandbox/MapService.h"
#include "sandbox/StandIn.h"
#include "orders/NewOrderView.h"
#include "orders/OMPushOrder.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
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

// The stand-in's sample offer on a card over the home screen, the driver at the
// stand-in's fixed position; the card belongs to the home screen's view.
NewOrderView *showSampleOfferCard(ViewController &home)
{
    UserLocation driver;
    driver.location = UserLocation::Location{Coordinate{34.7466, 113.6253}};
    LocationManager::instance().setUserLocation(driver);

    auto booking = std::make_shared<OMPushOrder>();
    booking->op = QStringLiteral("bk_inf");
    booking->bkId = QStringLiteral("BK20261226093000");
    booking->clientName = QStringLiteral("张先生");
    booking->fromAddr = QStringLiteral("郑州市金水区花园路与农业路交叉口");
    booking->fromX = QStringLiteral("34.7725");
    booking->fromY = QStringLiteral("113.6810");
    booking->toAddr = QStringLiteral("开封市龙亭区开封站");
    booking->num = 2;

    auto *card = new NewOrderView(home.view());   // owned by the view
    card->setData(booking);
    addSubview(home.view(), card);
    makeConstraints(card, [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    return card;
}

void showRefusedOfferCard(ViewController &home)
{
    showSampleOfferCard(home)->showFailedWithMessage(QStringLiteral("有更近司机抢单"));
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


// The stand-in map service in this process, for the map screens' addresses and routes.
void serveMaps()
{
    static sandbox::MapService maps;
    static sandbox::StandIn standIn;
    if (!standIn.isRunning()) {
        maps.mount(standIn);
        if (standIn.start())
            AppSettings::current().MapServiceURL = standIn.baseUrl() + QStringLiteral("map/");
    }
}

QList<std::shared_ptr<OMClientListData>> sampleRows()
{
    const auto list = JsonModelMapper::fromJson<OMClientList>(
        R"({"success":true,"count":3,"data":[)"
        R"({"bkId":"B1001","usrName":"张先生","mobile":"13900000001","fromAddr":"郑州市金水区花园路与农业路交叉口",)"
        R"("fromX":"34.7725","fromY":"113.6810","toAddr":"开封市龙亭区开封站","toX":"34.7946","toY":"114.3555","num":2},)"
        R"({"bkId":"B1002","usrName":"李女士","mobile":"13900000002","fromAddr":"郑州东站",)"
        R"("fromX":"34.7580","fromY":"113.7780","toAddr":"开封市鼓楼区","toX":"34.7970","toY":"114.3480","num":1},)"
        R"({"bkId":"B1003","usrName":"王先生","mobile":"13900000003","fromAddr":"郑州市二七广场",)"
        R"("fromX":"34.7536","fromY":"113.6630","toAddr":"开封市禹王台区","toX":"34.7780","toY":"114.3700","num":1}]})");
    return list ? list->data : QList<std::shared_ptr<OMClientListData>>{};
}

template <class Screen>
std::shared_ptr<ViewController> makeMapScreen(int row, bool firstInCar)
{
    serveMaps();
    auto screen = std::make_shared<Screen>();
    screen->clientListData = sampleRows();
    if (firstInCar && !screen->clientListData.isEmpty())
        screen->clientListData.front()->isInCar = true;
    screen->clientData = screen->clientListData.value(row);
    return screen;
}

// Until the route and its bubble are on the map.
void waitForRoute(ViewController &screen)
{
    auto &map = static_cast<TargetMapVC &>(screen);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && !(map.annoDistance && map.mapView()->viewForAnnotation(map.annoDistance)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void showChooser(ViewController &screen)
{
    waitForRoute(screen);
    static_cast<MapMainVC &>(screen).onClickOtherClient();
}

void showPicker(ViewController &screen)
{
    // As on a phone with both navigation apps.
    if (auto *urls = dynamic_cast<LinuxUrlOpener *>(&*Platform::get().urls))
        urls->setInstalledSchemes(LinuxUrlOpener::defaultSchemes() << QStringLiteral("baidumap") << QStringLiteral("iosamap"));
    waitForRoute(screen);
    static_cast<TargetMapVC &>(screen).onClickShowNaviGuide();
}

} // namespace

const std::vector<ShotScreen> &shotScreens()
{
    // One line per screen: {name, make<Class>, Show::Push or Show::Present, an optional step once shown}.
    static const std::vector<ShotScreen> screens = {
        {QStringLiteral("MainVC"), {}, Show::Root, {}},
        {QStringLiteral("OfferCard"), {}, Show::Root, [](ViewController &home) { showSampleOfferCard(home); }},
        {QStringLiteral("OfferCardRefused"), {}, Show::Root, showRefusedOfferCard},
        {QStringLiteral("home-off-duty"), {}, Show::Root, showOffDuty},
        {QStringLiteral("home-on-duty"), {}, Show::Root, showOnDutyWithABooking},
        {QStringLiteral("KitSampleVC"), make<KitSampleVC>, Show::Push, {}},
        {QStringLiteral("MessageBox"), make<KitSampleVC>, Show::Push, showSampleMessageBox},
        {QStringLiteral("LoginMainVC"), make<LoginMainVC>, Show::Present, {}},
        {QStringLiteral("RegisterOneVC"), make<RegisterOneVC>, Show::Push, {}},
        {QStringLiteral("ForgetPwdOneVC"), make<ForgetPwdOneVC>, Show::Push, {}},
        {QStringLiteral("pickup-map"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, waitForRoute},
        {QStringLiteral("passenger-chooser"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, showChooser},
        {QStringLiteral("navigation-picker"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, showPicker},
        {QStringLiteral("trip-map"), [] { return makeMapScreen<TransportVC>(0, true); }, Show::Push, waitForRoute},
    };
    return screens;
}

} // namespace vantro::shot
