#include "ShotScreens.h"

#include "AccountShots.h"
#include "ProfileShots.h"
#include "DriverCentreShots.h"
#include "WalletShots.h"
#include "KitSampleVC.h"
#include "ShotWait.h"
#include "driver_centre/ContactUSVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MenuVC.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/OMHelpMenu.h"
#include "driver_centre/SetMainVC.h"
#include "driver_centre/ShareUserVC.h"
#include "driver_centre/UseGuideVC.h"
#include "platform/SystemNoteStore.h"
#include "platform/ui/ArticleView.h"
#include "platform/ui/TextView.h"
#include "sandbox/HelpService.h"
#include "ui/TextField.h"
#include "net/JsonModelMapper.h"
#include "orders/ClientInCarStatusView.h"
#include "orders/MainVC.h"
#include "orders/MapMainVC.h"
#include "orders/NewOrderView.h"
#include "orders/OMClientList.h"
#include "orders/OMClientListData.h"
#include "orders/OMOrderHistData.h"
#include "orders/OMPushOrder.h"
#include "orders/OrderHistoryVC.h"
#include "orders/ResultVC.h"
#include "orders/ScanBarCodeVC.h"
#include "orders/TransportVC.h"
#include "platform/AppSettings.h"
#include "platform/MapClient.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxFileCamera.h"
#include "platform/linux/LinuxUrlOpener.h"
#include "platform/ui/CameraPreviewView.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "sandbox/MapService.h"
#include "sandbox/StandIn.h"
#include "sandbox/TileService.h"
#include "session/LocationManager.h"
#include "session/LoginMainVC.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/QTAlertViewUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace vantro::shot {

namespace {

// The message box comes from the shared alert utility; the screen passed in is merely its
// backdrop.
void showSampleMessageBox(ViewController &)
{
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("乘客已经上车了吗?确认后将开始行程,途中请注意安全,到达目的地后请点击到达目的地。"), {}, {});
}

// The launch's own requests have no service to answer them here: let them fail, then
// take their notices away.
void quietHome()
{
    // The loop runs the full half second, with no early end, in slices of at most 20 ms so that
    // the deadline is checked often. Dismissing earlier would leave notices of requests that fail
    // later.
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ProgressOverlay::dismiss();
}

// The stand-in's sample offer as the push brings it, shown by the home screen as it
// shows offers, the driver at the stand-in's fixed position.
NewOrderView *showSampleOfferCard(ViewController &screen)
{
    // The launch's notices are cleared first, so that they do not cover the card.
    quietHome();
    UserLocation driver;
    driver.location = UserLocation::Location{Coordinate{34.7466, 113.6253}};
    // Set before the offer is posted, so the position is already there when the home screen
    // handles it.
    LocationManager::instance().setUserLocation(driver);

    // The adjacent literals join into one JSON text. X carries the latitude and Y the longitude,
    // both as texts: 34.7725 and 113.6810.
    const QByteArray from =
        R"({"op":"bk_inf","bkId":"BK20261226093000","clientId":"C1001","clientName":"张先生",)"
        R"("goTime":"20261226100000","fromAddr":"郑州市金水区花园路与农业路交叉口","fromX":"34.7725",)"
        R"("fromY":"113.6810","toAddr":"开封市龙亭区开封站","toX":"34.7792","toY":"114.3380",)"
        R"("mobile":"13800138001","num":2})";
    // The offer travels as a JSON text inside the notification's `from` entry, not as a nested
    // map.
    Platform::get().notifications->post(QStringLiteral("kNoteReceOrder"),
                                        {{QStringLiteral("op"), QStringLiteral("bk_inf")},
                                         {QStringLiteral("from"), QString::fromUtf8(from)}});
    auto &home = static_cast<MainVC &>(screen);
    // Read straight after the post, so a card is found only if the home screen made it while the
    // post ran. With none the result is null, which callers must check.
    return home.maOrderViews.isEmpty() ? nullptr : home.maOrderViews.back().data();
}

void showOfferCard(ViewController &home)
{
    showSampleOfferCard(home);
}

void showRefusedOfferCard(ViewController &home)
{
    // Without a card there is nothing to mark as refused, and the home screen stays as it is.
    if (NewOrderView *card = showSampleOfferCard(home))
        card->showFailedWithMessage(QStringLiteral("有更近司机抢单"));
}

void showOffDuty(ViewController &)
{
    quietHome();
}

void showOnDutyWithABooking(ViewController &screen)
{
    // Waits before the sample state is set, so that answers to the launch's requests are over by
    // then.
    quietHome();
    auto &home = static_cast<MainVC &>(screen);
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-SHOT");
    UserAction::instance().setUserLoginInfo(driver);
    home.clientInfo = JsonModelMapper::fromJson<OMClientList>(
        R"({"success":true,"count":1,"data":[{"bkId":"B1001","usrName":"张先生","mobile":"13900000001",)"
        R"("fromAddr":"郑州东站","toAddr":"开封市鼓楼区","goTime":"20240115093000","num":2}]})");
    // The login, the booking and the duty flag are all in place before the two calls below, which
    // bring the buttons and the table up to date with them.
    home.isCenterOn = true;
    home.updateButtonUI();
    home.tableView()->reloadData();
}

// The long pick-up and destination of a booking across two cities, as the service may send them.
const char *const kLongFrom = "河南省郑州市金水区花园路与农业路交叉口东北角国贸中心南门";
const char *const kLongTo = "河南省开封市龙亭区龙亭北路一号开封站西广场北侧出口";

// The pick-up longer than the card's three lines.
void showLongAddressOfferCard(ViewController &)
{
    quietHome();
    UserLocation driver;
    driver.location = UserLocation::Location{Coordinate{34.7466, 113.6253}};
    LocationManager::instance().setUserLocation(driver);
    const QByteArray from = QByteArray(R"({"op":"bk_inf","bkId":"BK20261226093100","clientName":"张先生",)")
                            + R"("fromAddr":")" + kLongFrom + "往北五十米公交站台旁边的停车场入口处等候"
                            + R"(","fromX":"34.7725","fromY":"113.6810","toAddr":")"
                            + kLongTo + R"(","num":2})";
    Platform::get().notifications->post(QStringLiteral("kNoteReceOrder"),
                                        {{QStringLiteral("op"), QStringLiteral("bk_inf")},
                                         {QStringLiteral("from"), QString::fromUtf8(from)}});
}

void showLongAddressBooking(ViewController &screen)
{
    showOnDutyWithABooking(screen);
    auto &home = static_cast<MainVC &>(screen);
    home.clientInfo = JsonModelMapper::fromJson<OMClientList>(
        QByteArray(R"({"success":true,"count":1,"data":[{"bkId":"B1001","usrName":"张先生","mobile":"13900000001",)")
        + R"("fromAddr":")" + kLongFrom + R"(","toAddr":")" + kLongTo + R"(","goTime":"20240115093000","num":2}]})");
    home.tableView()->reloadData();
}

// A few past bookings in the history, as a page of the service would give them.
void showSampleHistory(ViewController &screen)
{
    // A reference cast throws std::bad_cast on a wrong screen, where the static casts elsewhere
    // would go unnoticed.
    auto &history = dynamic_cast<OrderHistoryVC &>(screen);
    struct Sample {
        const char *from, *to;
        // A time packed into digits: year, month, day, hour, minute, second, so a value ending in
        // 093000 means 09:30:00.
        qint64 goTime;
        int status;
        qint64 fee;
    } samples[] = {
        {"郑州东站东广场", "开封市鼓楼广场", 20261226093000, 3, 5},
        {"郑州市金水区花园路与农业路交叉口", "开封市龙亭区开封站", 20261225180000, 3, 8},
        {"郑州新郑国际机场T2", "开封大学", 20261224071500, -1, 0},
        {"郑州火车站西广场", "开封清明上河园", 20261223140000, 7, 0},
        {"中牟县人民医院", "郑州市二七广场", 20261222101000, 3, 4},
    };
    // Emptied first, so that only the samples are listed whatever the screen has loaded itself.
    history.ds.clear();
    for (const Sample &sample : samples) {
        auto row = std::make_shared<OMOrderHistData>();
        row->fromAddr = QString::fromUtf8(sample.from);
        row->toAddr = QString::fromUtf8(sample.to);
        row->goTime = sample.goTime;
        row->status = sample.status;
        row->fee = sample.fee;
        history.ds.append(row);
    }
    history.tableView()->reloadData();
}

// A camera picture of a paper ticket held up to the phone: its number as a Code 128,
// which the scanner passes over, so that the picture stays on display.
QImage sampleCameraPicture()
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient desk(0, 0, 1280, 720);
    desk.setColorAt(0, QColor(92, 84, 76));
    desk.setColorAt(1, QColor(54, 50, 48));
    // A new QImage has undefined contents, so the whole frame is painted before anything else.
    painter.fillRect(frame.rect(), desk);
    // Centred across the frame: (1280 - 250) / 2 = 515.
    const QRect ticket(515, 205, 250, 290);
    painter.fillRect(ticket, QColor(244, 241, 232));
    painter.setPen(QColor(45, 193, 165));
    QFont title = painter.font();
    title.setPixelSize(30);
    painter.setFont(title);
    painter.drawText(QRect(ticket.left(), ticket.top() + 30, ticket.width(), 50), Qt::AlignCenter,
                     QStringLiteral("乘车券"));
    // No margin is needed in the code itself, as the ticket's paper leaves 20 pixels on each side:
    // 20 + 210 + 20 = 250. The image below takes its size from the matrix, not from the numbers
    // asked for.
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(0).encode("BK20261226093000", 210, 90);
    QImage code(bars.width(), bars.height(), QImage::Format_Grayscale8);
    // A set module becomes a dark bar (30), an unset one nearly the tone of the paper (241).
    // scanLine finds each row's start, since QImage pads its rows to a multiple of four bytes.
    for (int y = 0; y < bars.height(); ++y) {
        for (int x = 0; x < bars.width(); ++x)
            code.scanLine(y)[x] = bars.get(x, y) ? 30 : 241;
    }
    painter.drawImage(QPoint(ticket.left() + 20, ticket.top() + 130), code);
    return frame;
}

// The scanner on a file camera showing the sample picture.
std::shared_ptr<ViewController> makeScanner()
{
    // Static, because QTemporaryDir deletes its directory when destroyed, and the camera needs the
    // file for as long as the scanner is shown.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("camera.png"));
    sampleCameraPicture().save(path, "PNG");
    // Put in place before the scanner is made, so that it finds the file camera; it stays
    // installed for the rest of the process.
    Platform::get().camera = std::make_shared<LinuxFileCamera>(path);
    return std::make_shared<ScanBarCodeVC>();
}

// Until the file camera's picture, decoded on its worker, shows.
void waitForCameraFrame(ViewController &screen)
{
    const QDeadlineTimer deadline(10000);
    auto *preview = screen.view()->findChild<CameraPreviewView *>(QStringLiteral("previewLayer"));
    while (!deadline.hasExpired() && preview && preview->frame().isNull())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The stand-in map service in this process, for the map screens' addresses and routes.
void serveMaps()
{
    static sandbox::MapService maps;
    static sandbox::StandIn standIn;
    if (!standIn.isRunning()) {
        maps.mount(standIn);
        sandbox::TileService::mount(standIn);
        if (standIn.start()) {
            AppSettings::current().MapServiceURL = standIn.baseUrl() + QStringLiteral("map/");
            AppSettings::current().MapTileURL = standIn.baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png");
        }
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
    // A text that cannot be read gives an empty list, so callers have no null to handle.
    return list ? list->data : QList<std::shared_ptr<OMClientListData>>{};
}

// Works for a Screen with clientListData and clientData, both set before the view loads. The rows
// are shared pointers, so clientData is the same object as the list's row. With row 1 and
// firstInCar, B1001 is already in the car and B1002 is the current booking; with row 0, B1001 is
// both.
template <class Screen>
std::shared_ptr<ViewController> makeMapScreen(int row, bool firstInCar)
{
    serveMaps();
    auto screen = std::make_shared<Screen>();
    screen->clientListData = sampleRows();
    if (firstInCar && !screen->clientListData.isEmpty())
        screen->clientListData.front()->isInCar = true;
    // value() gives a null pointer for a row outside the list, where an index would be invalid.
    screen->clientData = screen->clientListData.value(row);
    return screen;
}

// The trip map of a booking whose addresses are longer than its address bar.
std::shared_ptr<ViewController> makeLongAddressTripMap()
{
    auto screen = makeMapScreen<TransportVC>(0, true);
    const auto &row = static_cast<TransportVC &>(*screen).clientData;
    if (row) {
        row->fromAddr = QString::fromUtf8(kLongFrom);
        row->toAddr = QString::fromUtf8(kLongTo);
    }
    return screen;
}

// Until the route and its bubble are on the map.
void waitForRoute(ViewController &screen)
{
    auto &map = static_cast<TargetMapVC &>(screen);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && !(map.annoDistance && map.mapView()->viewForAnnotation(map.annoDistance)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // and the base map's tiles under it.
    QCoreApplication::processEvents();
    while (!deadline.hasExpired() && Platform::get().map->tileLoader().pendingCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void showChooser(ViewController &screen)
{
    // The chooser opens only after the route is drawn, so that the map behind it is complete.
    waitForRoute(screen);
    static_cast<MapMainVC &>(screen).onClickOtherClient();
}

// If the URL opener is of another class, the cast gives null and the installed schemes are left
// alone.
void showPicker(ViewController &screen)
{
    // As on a phone with both navigation apps.
    if (auto *urls = dynamic_cast<LinuxUrlOpener *>(&*Platform::get().urls))
        urls->setInstalledSchemes(LinuxUrlOpener::defaultSchemes() << QStringLiteral("baidumap") << QStringLiteral("iosamap"));
    waitForRoute(screen);
    // Called after the schemes are set, so that the picker can offer both apps.
    static_cast<TargetMapVC &>(screen).onClickShowNaviGuide();
}

// The arrival screen at the end of a trip of two bookings, both picked up.
std::shared_ptr<ViewController> makeArrival()
{
    auto arrival = std::make_shared<ResultVC>();
    // The two rows differ only in their booking number; both are marked as in the car before the
    // screen is shown.
    for (const char *bkId : {"B1001", "B1002"}) {
        auto row = std::make_shared<OMClientListData>();
        row->bkId = QString::fromLatin1(bkId);
        row->fromAddr = QStringLiteral("郑州市金水区花园路与农业路交叉口");
        row->toAddr = QStringLiteral("开封市龙亭区开封站");
        row->isInCar = true;
        arrival->clientDatas.append(row);
    }
    return arrival;
}

void showArrival(ViewController &)
{
    quietHome();
}

// The stand-in's help texts and pictures in this process, for the help screens.
void serveHelp()
{
    static sandbox::HelpService help;
    static sandbox::StandIn standIn;
    if (!standIn.isRunning()) {
        help.install(standIn);
        if (standIn.start()) {
            AppSettings::current().ServerBaseURL = standIn.serviceUrl();
            AppSettings::current().ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        }
    }
}

std::shared_ptr<ViewController> makeHelpMain()
{
    serveHelp();
    return std::make_shared<HelpMainVC>();
}

// The help centre with its first topic open.
void openFirstTopic(ViewController &screen)
{
    auto &help = static_cast<HelpMainVC &>(screen);
    waitFor([&] { return help.tableView()->numberOfSections() > 0; });
    help.onClickHeadView(help.tableView()->headerViewForSection(0));
    waitFor([&] { return help.tableView()->numberOfRowsInSection(0) > 0; });
}

// The stand-in's first article, as the help centre opens it.
std::shared_ptr<ViewController> makeHelpDetail()
{
    serveHelp();
    sandbox::RecordedRequest request;
    request.form = {{QStringLiteral("id"), QStringLiteral("101")}, {QStringLiteral("level"), QStringLiteral("2")},
                    {QStringLiteral("type"), QStringLiteral("1")}};
    const auto reply = JsonModelMapper::fromJson<OMHelpMenu>(sandbox::HelpService::answer(request).body);
    auto page = std::make_shared<HelpDetailVC>();
    page->strTitle = QStringLiteral("如何开始接单");
    page->helpData = reply && !reply->data.isEmpty() ? reply->data.first() : nullptr;
    return page;
}

void waitForPictures(ViewController &screen)
{
    auto &page = static_cast<HelpDetailVC &>(screen);
    waitFor([&] { return page.webView()->picturesLoading() == 0; });
}

// A driver with three notes, the newest unread.
void showSampleNotes(ViewController &screen)
{
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-SHOT");
    UserAction::instance().setUserLoginInfo(driver);
    struct Sample {
        qint64 pk;
        const char *msg;
        bool isNew;
    } samples[] = {
        {1766800800, "您的认证资料已审核通过,现在可以上线接单了。", false},
        {1766887200, "系统通知:今晚22:00至24:00系统维护,维护期间无法接单,请提前安排好行程,给您带来不便敬请谅解。", false},
        {1766973600, "春运期间郑州至洛阳线路订单较多,请合理安排出车时间。", true},
    };
    for (const Sample &sample : samples) {
        SystemNoteModel note;
        note.pk = sample.pk;
        note.msg = QString::fromUtf8(sample.msg);
        note.token = driver->token;
        const qint64 id = Platform::get().notes->add(note);
        if (!sample.isNew)
            Platform::get().notes->markRead(driver->token, {id});
    }
    static_cast<MessageListVC &>(screen).loadLocalSystemData();
    ProgressOverlay::dismiss();
}

void typeOpinion(ViewController &screen)
{
    static_cast<FeedbackVC &>(screen).tvInput()->setText(QStringLiteral("接单提示音可以再大一些,夜里开车时容易听不到。"));
}

void typeNumber(ViewController &screen)
{
    static_cast<ShareUserVC &>(screen).tfMobile()->setText(QStringLiteral("13900000001"));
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
        {QStringLiteral("OrderHistoryVC"), make<OrderHistoryVC>, Show::Push, showSampleHistory},
        {QStringLiteral("ScanBarCodeVC"), makeScanner, Show::Push, waitForCameraFrame},
        {QStringLiteral("pickup-map"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, waitForRoute},
        {QStringLiteral("passenger-chooser"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, showChooser},
        {QStringLiteral("navigation-picker"), [] { return makeMapScreen<MapMainVC>(1, true); }, Show::Push, showPicker},
        {QStringLiteral("trip-map"), [] { return makeMapScreen<TransportVC>(0, true); }, Show::Push, waitForRoute},
        {QStringLiteral("ResultVC"), makeArrival, Show::Push, showArrival},
        {QStringLiteral("trip-map-long-address"), makeLongAddressTripMap, Show::Push, waitForRoute},
        {QStringLiteral("home-long-address"), {}, Show::Root, showLongAddressBooking},
        {QStringLiteral("offer-card-long-address"), {}, Show::Root, showLongAddressOfferCard},
        {QStringLiteral("menu"), make<MenuVC>, Show::Push, {}},
        {QStringLiteral("message-list"), make<MessageListVC>, Show::Push, showSampleNotes},
        {QStringLiteral("help-main"), makeHelpMain, Show::Push, openFirstTopic},
        {QStringLiteral("help-detail"), makeHelpDetail, Show::Push, waitForPictures},
        {QStringLiteral("feedback"), make<FeedbackVC>, Show::Push, typeOpinion},
        {QStringLiteral("share-user"), make<ShareUserVC>, Show::Push, typeNumber},
        {QStringLiteral("set-main"), make<SetMainVC>, Show::Push, {}},
        {QStringLiteral("use-guide"), make<UseGuideVC>, Show::Push, {}},
        {QStringLiteral("driver-set"), makeDriverSettings, Show::Push, waitForBanner},
        {QStringLiteral("driver-set-picker"), makeDriverSettings, Show::Push, showRoutePicker},
        {QStringLiteral("driver-set-view"), {}, Show::Root, showTimeSetPanel},
        {QStringLiteral("contact-us"), make<ContactUSVC>, Show::Push, {}},
        {QStringLiteral("register-one"), makeRegisterOne, Show::Push, fillRegisterOne},
        {QStringLiteral("register-two"), makeRegisterTwo, Show::Push, fillRegisterTwo},
        {QStringLiteral("register-three"), makeRegisterThree, Show::Push, fillRegisterThree},
        {QStringLiteral("register-three-picker"), makeRegisterThree, Show::Push, showPrefixPicker},
        {QStringLiteral("register-four"), makeRegisterFour, Show::Push, pickDocumentPhotos},
        {QStringLiteral("agreement"), makeAgreement, Show::Push, {}},
        {QStringLiteral("auth"), makeAuthProfile, Show::Push, addDocumentPhotos},
        {QStringLiteral("auth-picker"), makeAuthProfile, Show::Push, showPlatePrefixPicker},
        {QStringLiteral("forget-pwd-one"), makeForgetPwdOne, Show::Push, {}},
        {QStringLiteral("forget-pwd-two"), makeForgetPwdTwo, Show::Push, {}},
        {QStringLiteral("modify-pwd"), makeModifyPwd, Show::Push, {}},
        {QStringLiteral("modify-phone-one"), makeModifyPhoneOne, Show::Push, {}},
        {QStringLiteral("modify-phone-two"), makeModifyPhoneTwo, Show::Push, {}},
        {QStringLiteral("wallet"), makeWallet, Show::Push, waitForBalance},
        {QStringLiteral("charge"), makeCharge, Show::Push, chooseTile50},
        {QStringLiteral("charge-confirm-wechat"), makeChargeConfirm, Show::Push, {}},
        {QStringLiteral("charge-confirm-alipay"), makeChargeConfirm, Show::Push, tickAlipay},
        {QStringLiteral("withdraw"), makeWithdraw, Show::Push, typeWithdrawal},
        {QStringLiteral("withdraw-confirm"), makeWithdrawConfirm, Show::Push, {}},
        {QStringLiteral("charge-history"), makeChargeHistory, Show::Push, waitForTopUps},
    };
    return screens;
}

} // namespace vantro::shot
