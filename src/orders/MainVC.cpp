#include "orders/MainVC.h"

#include "driver_centre/DriverSetVC.h"
#include "driver_centre/DriverSetView.h"
#include "driver_centre/MenuVC.h"
#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "net/JsonModelMapper.h"
#include "orders/AdLoader.h"
#include "orders/BaiduMapUtil.h"
#include "orders/MainCell.h"
#include "orders/MapMainVC.h"
#include "orders/NewOrderView.h"
#include "orders/OMClientList.h"
#include "orders/OMClientListData.h"
#include "orders/OMPushOrder.h"
#include "orders/TransportVC.h"
#include "platform/AppSettings.h"
#include "platform/AppState.h"
#include "platform/FormEncoding.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGesture.h"
#include "session/DriInfoModel.h"
#include "session/LocationManager.h"
#include "session/NoteNames.h"
#include "session/LoginMainVC.h"
#include "session/OMLoginInfo.h"
#include "session/SavedLogin.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QHash>

#include <algorithm>

namespace vantro {

namespace {

// Gives the banner a height before any download: a screen 400 wide gets 400 * 0.528125 = 211.25.
// It belongs to the picture named in ivAd(), so the two have to change together.
constexpr qreal kFirstBannerRatio = 0.528125;   // height over width of "banner_01"

// Plain joining, with no slash added. The callers pass paths such as dri/stop.shtml, so the
// separator has to come from the end of ServerBaseURL.
QString serviceUrl(const QString &path)
{
    return AppSettings::current().ServerBaseURL + path;
}

// The booking a push note carries, as JSON text under "from".
std::shared_ptr<OMPushOrder> pushedOrder(const QVariantMap &userInfo)
{
    // A note without "from" hands an empty text to the mapper. Both callers test the result for
    // null before they read it.
    return JsonModelMapper::fromJson<OMPushOrder>(userInfo.value(QStringLiteral("from")).toString().toUtf8());
}

} // namespace

MainVC::MainVC() = default;

MainVC::~MainVC()
{
    // A grabbed card has left the view that would have taken it along; the cards are this screen's.
    for (const QPointer<NewOrderView> &card : std::as_const(maOrderViews)) {
        // A QPointer reads null once its card is destroyed, and a card that still has a parent is
        // left to that parent, so no card is deleted twice.
        if (card && !card->parentWidget())
            delete card.data();
    }
}

// Percent-encoded text is plain ASCII, so the Latin-1 conversion loses nothing. An id of 1024
// gives shownOrders/1024. Marks already stored are found by this exact text, so another format
// would let offers shown before come up again.
QString MainVC::shownOrderKey(const QString &bkId)
{
    // A group of its own, so that no booking id can overwrite another setting.
    return QStringLiteral("shownOrders/") + QString::fromLatin1(FormEncoding::percentEncode(bkId, false));
}

void MainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QString());

    QWidget *root = view();
    addSubview(root, ivAd());
    addSubview(root, tableView());
    addSubview(root, vLine());
    addSubview(root, ivLeft());
    addSubview(root, ivCenter());
    addSubview(root, ivRight());
    // Held hidden: nothing of the program shows it.
    addSubview(root, timeSetView());
    makeConstraints(timeSetView(), [](ConstraintMaker &m) { m.edges().equalToSuperview(); });
    timeSetView()->hide();

    NotificationCenter &centre = *Platform::get().notifications;
    centre.addObserver(this, kNoteLogout, [this](const QVariantMap &info) { onLogout(info); });
    centre.addObserver(this, kNoteReceOrder,
                       [this](const QVariantMap &info) { onReceiveNewOrder(info); });
    centre.addObserver(this, kNoteCancelOrder,
                       [this](const QVariantMap &info) { onReceiveOrderCancel(info); });

    setupNaviItems();
    layoutViews();

    isCenterOn = false;
    updateButtonUI();

    // The banner, the silent login and the position reports wait for the first frame.
    FirstFrame::after(view(), this, [this] {
        loadAd();
        tryAutoLogin();
        LocationManager::instance().startAutoUpload();
    });
}

// The idle timer is held off while this screen is up and given back in viewWillDisappear, so the
// two overrides have to stay a pair.
void MainVC::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    Platform::get().appState->setIdleTimerDisabled(true);
}

void MainVC::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Platform::get().appState->setIdleTimerDisabled(false);
}

void MainVC::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // A reload would lose the picked-up marks, which live on this device only.
    const auto list = rows();
    // MapMainVC sets the mark on the shared row object and then pops, which leads back here. A
    // redraw is enough to show it; the server is asked only when no row is marked.
    const bool anyInCar = std::any_of(list.begin(), list.end(), [](const auto &row) { return row->isInCar; });
    if (anyInCar)
        tableView()->reloadData();
    else
        loadLatestOrders();
}

void MainVC::setupNaviItems()
{
    Button *me = Child::buttonWithImageNor(QStringLiteral("bt_me"), QStringLiteral("bt_me"), this,
                                           &MainVC::showProfileMenu);
    me->setObjectName(QStringLiteral("bt_me"));
    setLeftBarItem(BarButtonItem::withView(me));
    Button *set = Child::buttonWithImageNor(QStringLiteral("bt_set"), QStringLiteral("bt_set"), this,
                                            &MainVC::showScanVC);
    set->setObjectName(QStringLiteral("bt_set"));
    setRightBarItem(BarButtonItem::withView(set));
}

// The views hang from one another: the table from the banner, the line from the table, the icons
// from the line. The table ends 120 above the bottom edge and the icons are centred 60 below the
// line, which puts them in the middle of that strip.
void MainVC::layoutViews()
{
    makeConstraints(ivAd(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().equalToSuperview();
    });
    setBannerHeight(Theme::screenWidth() * kFirstBannerRatio);
    makeConstraints(tableView(), [this](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().e(GL::b(ivAd()));
        m.b().equalToSuperview().offset(-120);
    });
    makeConstraints(vLine(), [this](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().e(GL::b(tableView()));
        m.h().me(0.5);
    });
    makeConstraints(ivLeft(), [this](ConstraintMaker &m) {
        m.l().equalToSuperview().offset(30);
        m.cy().e(GL::b(vLine())).o(60);
    });
    makeConstraints(ivCenter(), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.cy().e(GL::b(vLine())).o(60);
    });
    makeConstraints(ivRight(), [this](ConstraintMaker &m) {
        m.r().equalToSuperview().offset(-30);
        m.cy().e(GL::b(vLine())).o(60);
    });
}

// The table's top is tied to the banner's bottom while its own bottom stays put, so the banner
// takes its room from the table: going from 200 to 250 costs the table 50.
void MainVC::setBannerHeight(qreal height)
{
    vantro::updateConstraints(ivAd(), [height](ConstraintMaker &m) { m.h().me(height); });
    setNeedsLayout(view());
}

// The push waits in a callback for the login check, so it holds the screen by a shared pointer.
// Another screen may be on top by the time it runs, and pushFromTop then drops the push.
void MainVC::showProfileMenu()
{
    UserAction::loginIfNeedWhenSucceed([self = sharedFromThis()] { self->pushFromTop(std::make_shared<MenuVC>()); });
}

void MainVC::showScanVC()
{
    UserAction::loginIfNeedWhenSucceed(
        [self = sharedFromThis()] { self->pushFromTop(std::make_shared<DriverSetVC>()); });
}

// Duty display --------------------------------------------------------------

void MainVC::updateButtonUI()
{
    ivLeft()->setImage(imageNamed(QStringLiteral("m_qc")));
    ivRight()->setImage(imageNamed(QStringLiteral("m_sc")));
    // Both must hold, so a flag left on does not keep the on-duty look once the login is gone. The
    // side icons carry the taps for starting the trip and going off duty, so hiding them also
    // takes those actions away.
    if (UserAction::isLogin() && isCenterOn) {
        ivCenter()->setAnimationImages(arrAnim());
        // arrAnim gives twelve frames, so 1.2 for a round leaves 0.1 for each. Another number of
        // frames needs another duration to keep the pace.
        ivCenter()->setAnimationDuration(1.2);
        ivCenter()->setAnimationRepeatCount(0);
        ivCenter()->startAnimating();
        ivLeft()->show();
        ivRight()->show();
    } else {
        ivLeft()->hide();
        ivRight()->hide();
        // The running frames are ended first, so that the still picture set next is what remains
        // on view.
        if (ivCenter()->isAnimating())
            ivCenter()->stopAnimating();
        ivCenter()->setImage(imageNamed(QStringLiteral("m_cc")));
    }
}

const QList<QPixmap> &MainVC::arrAnim()
{
    // The frames are loaded on the first call and kept. The number is padded to two digits, so i =
    // 1 asks for m_td_01 and i = 12 for m_td_12.
    if (m_arrAnim.isEmpty()) {
        for (int i = 1; i <= 12; ++i)
            m_arrAnim << imageNamed(QStringLiteral("m_td_%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return m_arrAnim;
}

// Duty cycle ----------------------------------------------------------------

void MainVC::onClickChuChe()
{
    // Going on duty needs three things in a row: a login, a position, and a successful reply from
    // dri/find.shtml. This method sets isCenterOn only after the last, so a failure on the way
    // leaves the flag and the icons as they were.
    if (!UserAction::isLogin()) {
        pushFromTop(std::make_shared<LoginMainVC>());
        return;
    }
    BaiduMapUtil::instance().startLocationWithCallback([self = sharedFromThis()](const UserLocation &userLocation) {
        if (!userLocation.location) {
            ProgressOverlay::showError(QStringLiteral("定位失败,请重试"));
            return;
        }
        LocationManager::instance().setUserLocation(userLocation);
        // Asked for again inside the callback, since the login checked above may have ended while
        // the position was on its way. The seats sent below come from this object.
        const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
        if (!user)
            return;
        const Coordinate &at = userLocation.location->coordinate;
        // x carries the latitude and y the longitude, not the other way round. A position at
        // latitude 39.9 and longitude 116.4 goes out as x = 39.9 and y = 116.4.
        HttpUtil::instance().startNormalAsyncAction<BaseModel>(
            serviceUrl(QStringLiteral("dri/find.shtml")),
            {{QStringLiteral("x"), at.latitude},
             {QStringLiteral("y"), at.longitude},
             {QStringLiteral("radio"), QStringLiteral("5000")},
             {QStringLiteral("seats"), QString::number(user->seats)}},
            [self](std::shared_ptr<BaseModel> reply) {
                if (!reply || !reply->success)
                    return;
                self->isCenterOn = true;
                self->updateButtonUI();
                LocationManager::instance().doUploadDriverPos();
            },
            [](const QString &) {}, HttpRequestType::Post, true);
    });
}

void MainVC::onClickShouChe()
{
    // The guard trusts the count of the last reply applied, not the number of rows in the table.
    // Before the first reply clientInfo is null and the request goes out.
    if (clientInfo && clientInfo->count >= 1) {
        QTAlertViewUtil::showMessage(QStringLiteral("当前还有未完成的订单,不可以收车"));
        return;
    }
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        serviceUrl(QStringLiteral("dri/stop.shtml")), {},
        [self = sharedFromThis()](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            if (!reply || !reply->success)
                return;
            // The flag falls only after the server has agreed. A refusal returns above, and the
            // screen stays on duty.
            self->isCenterOn = false;
            self->updateButtonUI();
        },
        [](const QString &message) { ProgressOverlay::showError(message); }, HttpRequestType::Post, true);
}

void MainVC::updateChucheState()
{
    HttpUtil::instance().startNormalAsyncAction<DriInfoModel>(
        serviceUrl(QStringLiteral("dri/getDriInfo.shtml")), {},
        [self = sharedFromThis()](std::shared_ptr<DriInfoModel> reply) {
            if (!reply || !reply->success)
                return;
            // A flag of 0 is taken as on duty, and any other value as off duty. onClickChuChe then
            // sends the position and the seats again; the flag is set before that, so the icons
            // change without waiting for the position.
            if (reply->flag == 0) {
                self->isCenterOn = true;
                self->onClickChuChe();
            } else {
                self->isCenterOn = false;
            }
            self->updateButtonUI();
        },
        [](const QString &) {}, HttpRequestType::Post, true);
}

void MainVC::stopWork()
{
    ++m_ordersRequest;      // a reload still on its way would bring the finished trip back
    // This has to happen before onClickShouChe. With a count of 2 still in clientInfo, that method
    // would show its refusal and send no stop request.
    clientInfo.reset();
    tableView()->reloadData();
    onClickShouChe();
}

void MainVC::onLogout(const QVariantMap &userInfo)
{
    Q_UNUSED(userInfo)
    navigationController()->popViewControllerAnimated(true);
    isCenterOn = false;
    updateButtonUI();
}

// Silent login and banner ---------------------------------------------------

void MainVC::tryAutoLogin()
{
    SavedLogin::read([self = sharedFromThis()](const SavedLogin::Entry &saved) {
        // Without a usable saved entry this method sends nothing, and the screen stays as
        // viewDidLoad drew it.
        if (!saved.isUsable())
            return;
        HttpUtil::instance().startNormalAsyncAction<OMLoginInfo>(
            serviceUrl(QStringLiteral("usr/autologin.shtml")),
            {{QStringLiteral("usrName"), saved.mobile},
             {QStringLiteral("pwd"), saved.password},
             {QStringLiteral("type"), QStringLiteral("1")}},
            [self](std::shared_ptr<OMLoginInfo> reply) {
                if (!reply || !reply->success) {
                    // A missing reply and a refusal share this branch, so msg is read only when
                    // there is a reply.
                    ProgressOverlay::showError(reply ? reply->msg : QString());
                    return;
                }
                // The login is stored before the calls below, because loadLatestOrders returns at
                // once when nobody is logged in. The reply is moved away here and must not be read
                // afterwards.
                UserAction::instance().setUserLoginInfo(std::move(reply));
                self->loadLatestOrders();
                self->updateChucheState();
                UserAction::uploadJPushDeviceToken();
            },
            [](const QString &message) { ProgressOverlay::showError(message); }, HttpRequestType::Post, false);
    });
}

void MainVC::loadAd()
{
    AdLoader::load(ivAd(), [self = sharedFromThis()](double height) { self->setBannerHeight(height); });
}

// Offers and cancellations --------------------------------------------------

void MainVC::onReceiveNewOrder(const QVariantMap &userInfo)
{
    const std::shared_ptr<OMPushOrder> order = pushedOrder(userInfo);
    // Without an id the offer can be neither marked nor grabbed.
    if (!order || order->bkId.isEmpty())
        return;
    Preferences &prefs = *Platform::get().preferences;
    const QString key = shownOrderKey(order->bkId);
    // Any text under the key counts as shown, so a second note for the same booking ends here.
    if (prefs.value(key).toString().length() > 0)
        return;
    // The mark is set before the card goes up, so a repeated note finds it even while the first
    // card is still open.
    prefs.setValue(key, QStringLiteral("READ"));
    prefs.sync();
    showOrderDetailView(order);
}

void MainVC::showOrderDetailView(std::shared_ptr<OMPushOrder> order)
{
    NewOrderView *card = createNewOrderView();
    maOrderViews.removeIf([](const QPointer<NewOrderView> &gone) { return gone.isNull(); });
    maOrderViews.append(card);
    card->setData(std::move(order));
    addSubview(view(), card);
    makeConstraints(card, [](ConstraintMaker &m) { m.edges().equalToSuperview(); });
    card->raise();
    card->show();
    layoutIfNeeded(view());
}

NewOrderView *MainVC::createNewOrderView()
{
    auto *card = new NewOrderView;
    // The card is this screen's view: it holds the screen by a plain pointer.
    card->onGetOrderSucceed = [this](bool succeeded) {
        if (!succeeded)
            return;
        QTAlertViewUtil::showMessage(QStringLiteral("抢单成功"));
        loadLatestOrders();
    };
    // A card that is done with goes at once: kept, every later card's layout would solve over it.
    card->onFinished = [card = QPointer<NewOrderView>(card)] {
        if (!card)
            return;
        removeConstraints(card);
        card->deleteLater();
    };
    return card;
}

void MainVC::onReceiveOrderCancel(const QVariantMap &userInfo)
{
    const std::shared_ptr<OMPushOrder> order = pushedOrder(userInfo);
    QString name;
    // The name may arrive under either of two fields, and clientName wins when both are filled. If
    // the note cannot be read the name stays empty, and the message is still shown with nothing
    // between the brackets.
    if (order)
        name = !order->clientName.isEmpty() ? order->clientName : order->client_name;
    QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("乘客[%1]已经取消订单").arg(name),
                                                         [self = sharedFromThis()] { self->loadLatestOrders(); });
}

// Current bookings ----------------------------------------------------------

QList<std::shared_ptr<OMClientListData>> MainVC::rows() const
{
    // The list is returned by value, but its entries are shared pointers: a mark set through the
    // copy reaches the row in clientInfo. Before the first reply and after stopWork the list is
    // empty.
    return clientInfo ? clientInfo->data : QList<std::shared_ptr<OMClientListData>>();
}

void MainVC::loadLatestOrders()
{
    if (!UserAction::isLogin())
        return;
    // Each reload takes the next number, and its reply counts only while that number is still the
    // latest. With 4 and 5 both under way, the reply to 4 is dropped whenever it arrives, so older
    // bookings cannot replace newer ones.
    const quint64 request = ++m_ordersRequest;
    HttpUtil::instance().startNormalAsyncAction<OMClientList>(
        serviceUrl(QStringLiteral("dri/unComplete.shtml")), {},
        [self = sharedFromThis(), request](std::shared_ptr<OMClientList> reply) {
            if (request != self->m_ordersRequest)
                return;
            self->applyLatestOrders(std::move(reply));
        },
        [](const QString &) {}, HttpRequestType::Post, true);
}

void MainVC::applyLatestOrders(std::shared_ptr<OMClientList> reply)
{
    // A refusal or a reply that is not JSON says nothing about the bookings: the rows,
    // their count (the off-duty guard) and the picked-up marks stay.
    if (!reply || !reply->success)
        return;
    // The marks live on this device only; they follow the booking, not the row's place.
    QHash<QString, bool> inCar;
    // Marks are gathered by booking id. If A was marked in the first row and the reply lists B and
    // then A, the mark moves with A to the second row. Rows without an id are left out, since they
    // could not be told apart.
    for (const auto &row : rows()) {
        if (row && row->isInCar && !row->bkId.isEmpty())
            inCar.insert(row->bkId, true);
    }
    for (const auto &row : reply->data) {
        if (row && inCar.contains(row->bkId))
            row->isInCar = true;
    }
    // The old reply is replaced only now, because rows() above had to read the marks from it. The
    // table is redrawn last, as it asks rows() for its content.
    clientInfo = std::move(reply);
    tableView()->reloadData();
}

int MainVC::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int MainVC::numberOfRowsInSection(TableView *, int)
{
    return int(rows().size());
}

TableViewCell *MainVC::cellForRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    // The cast relies on tableView() having registered MainCell under this same reuse id.
    auto *cell = static_cast<MainCell *>(table->dequeueReusableCell(MainCell::reuseId()));
    // value() gives a null row for an index outside the list, so the cell is then filled with null
    // and the style below falls back to the default.
    const std::shared_ptr<OMClientListData> row = rows().value(indexPath.row);
    cell->setData(row);
    cell->onClickCall = [](const QString &number) { CommonUtil::tryMakeCall(number); };
    // A cell is reused for other rows, so both styles are set explicitly. A picked-up row shows no
    // selection, in step with didSelectRowAtIndexPath, which ignores it.
    cell->setSelectionStyle(row && row->isInCar ? TableViewCell::SelectionStyle::None
                                                : TableViewCell::SelectionStyle::Default);
    return cell;
}

qreal MainVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return MainCell::cellHeight();
}

qreal MainVC::heightForHeaderInSection(TableView *, int)
{
    // Small enough that no band is visible above the rows of the grouped table; the footer does
    // the same below them.
    return 0.01;
}

qreal MainVC::heightForFooterInSection(TableView *, int)
{
    return 0.01;
}

void MainVC::didSelectRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const auto list = rows();
    const std::shared_ptr<OMClientListData> row = list.value(indexPath.row);
    if (!row || row->isInCar)
        return;
    // Both fields are filled before the push, because the map screen reads them while its view
    // loads. It gets the whole list so that the driver can change to another passenger there.
    auto map = std::make_shared<MapMainVC>();
    map->clientData = row;
    map->clientListData = list;
    pushFromTop(map);
}

void MainVC::onClickStartTransport()
{
    const auto list = rows();
    // With three bookings, no mark gives the refusal, three marks start the trip at once, and one
    // or two ask the driver first. An empty list also counts as zero and is refused, so it never
    // reaches the comparison with the list's size.
    const auto inCar = std::count_if(list.begin(), list.end(), [](const auto &row) { return row && row->isInCar; });
    if (inCar == 0) {
        QTAlertViewUtil::showMessage(QStringLiteral("当前接到乘客数量为0, 不可以启程"));
        return;
    }
    if (inCar == list.size()) {
        startTransport();
        return;
    }
    QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("确定乘客已上车, 开始计费?"),
                                                         [self = sharedFromThis()] { self->startTransport(); });
}

void MainVC::startTransport()
{
    // Counted again: a reload while the box was up may have taken the marks away.
    const auto list = rows();
    const auto first = std::find_if(list.begin(), list.end(), [](const auto &row) { return row && row->isInCar; });
    if (first == list.end())
        return;
    // The first marked row becomes the trip's current passenger, while the list handed over holds
    // all the bookings, including those not picked up.
    auto trip = std::make_shared<TransportVC>();
    trip->clientData = *first;
    trip->clientListData = list;
    pushFromTop(trip);
}

// Views, made on first use --------------------------------------------------

ImageView *MainVC::ivAd()
{
    // This picture is on view until a downloaded one takes its place, and kFirstBannerRatio
    // describes its shape.
    if (!m_ivAd) {
        m_ivAd = CZ::imageViewWithImageName(QStringLiteral("banner_01"));
        m_ivAd->setObjectName(QStringLiteral("ivAd"));
    }
    return m_ivAd;
}

TableView *MainVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        // The registration has to be in place before the table asks for a cell, as
        // cellForRowAtIndexPath dequeues by this id.
        m_tableView->registerClass<MainCell>(MainCell::reuseId());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

QWidget *MainVC::vLine()
{
    if (!m_vLine) {
        m_vLine = hu::hw_lineView();
        m_vLine->setObjectName(QStringLiteral("vLine"));
    }
    return m_vLine;
}

ImageView *MainVC::ivLeft()
{
    if (!m_ivLeft) {
        m_ivLeft = CZ::imageViewWithImageName(QStringLiteral("m_qc"));
        m_ivLeft->setObjectName(QStringLiteral("ivLeft"));
        // The tap is attached in the branch that makes the view, so later calls of the getter do
        // not add a second one. The other two icons follow the same pattern.
        TapGesture::attach(m_ivLeft, [this] { onClickStartTransport(); });
    }
    return m_ivLeft;
}

ImageView *MainVC::ivCenter()
{
    if (!m_ivCenter) {
        m_ivCenter = CZ::imageViewWithImageName(QStringLiteral("m_cc"));
        m_ivCenter->setObjectName(QStringLiteral("ivCenter"));
        TapGesture::attach(m_ivCenter, [this] { onClickChuChe(); });
    }
    return m_ivCenter;
}

DriverSetView *MainVC::timeSetView()
{
    if (!m_timeSetView) {
        m_timeSetView = new DriverSetView;
        m_timeSetView->setObjectName(QStringLiteral("timeSetView"));
        m_timeSetView->dismissBlock = [self = QPointer<MainVC>(this)] {
            if (!self)
                return;
            self->timeSetView()->hide();
            self->updateButtonUI();
        };
    }
    return m_timeSetView;
}

ImageView *MainVC::ivRight()
{
    if (!m_ivRight) {
        m_ivRight = CZ::imageViewWithImageName(QStringLiteral("m_sc"));
        m_ivRight->setObjectName(QStringLiteral("ivRight"));
        TapGesture::attach(m_ivRight, [this] { onClickShouChe(); });
    }
    return m_ivRight;
}

} // namespace vantro
