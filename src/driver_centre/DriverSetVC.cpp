/*
 * Fills a fixed five-row table from the logged-in driver's record and lets four of the rows be
 * changed through one shared picker. A tap on one of these stores its kind in the DriverSetHelper
 * singleton, reloads the wheel and focuses a hidden field; onDone reads the wheel back under that
 * same kind. A picked route goes to the service at once through saveLine, while seats, order type
 * and range wait as texts until onClickSave sends them with the driver's name, area and plate.
 * Each request has its own flag against a second start; accepted values go into the user's record.
 */
#include "driver_centre/DriverSetVC.h"

#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetHelper.h"
#include "driver_centre/DriverSetLineCell.h"
#include "driver_centre/DriverSetPvType.h"
#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "orders/AdLoader.h"
#include "platform/AppSettings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/PickerField.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

namespace vantro {

namespace {

constexpr qreal kFirstBannerRatio = 0.6;   // height over width until the service's picture arrives

QString serviceUrl(const QString &path)
{
    return AppSettings::current().ServerBaseURL + path;
}

// Six is the value for automatic, not a count of seats: 4 reads "4", 6 reads "自动", and 0 reads
// "0". onDone produces the same 6 from the sixth row.
QString seatsText(qint64 seats)
{
    return seats == 6 ? QStringLiteral("自动") : QString::number(seats);
}

QString orderTypeText(qint64 recType)
{
    return recType == 0 ? QStringLiteral("实时单") : QStringLiteral("预约单");
}

// The record counts in thousandths of what the row shows, and the division drops the remainder:
// 3000 and 3500 both read "3". The whole span 6000 to 6999 reads as automatic, so the sixth
// choice, saved as 6000, comes back as "自动".
QString rangeText(qint64 radio)
{
    return radio >= 6000 && radio <= 6999 ? QStringLiteral("自动") : QString::number(radio / 1000);
}

} // namespace

DriverSetVC::DriverSetVC() = default;

DriverSetVC::~DriverSetVC() = default;

// The views join the tree before layoutViews, because the constraints tie them to their superview
// and to each other. loadAd comes after the layout, since its answer changes a height set there.
// The rows are the very cells loadUserDefaultValue writes to, so no second reload is needed.
void DriverSetVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("司机设置"));

    QWidget *root = view();
    addSubview(root, tfInput());
    addSubview(root, ivAd());
    addSubview(root, tableView());
    addSubview(root, btnLogout());
    layoutViews();
    tableView()->reloadData();

    Button *save = Child::buttonWithImageNor(QStringLiteral("bt_con"), QStringLiteral("bt_con"), this,
                                             &DriverSetVC::onClickSave);
    save->setObjectName(QStringLiteral("bt_con"));
    setRightBarItem(BarButtonItem::withView(save));

    loadAd();
    loadUserDefaultValue();
}

void DriverSetVC::layoutViews()
{
    makeConstraints(tfInput(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.t().me(0);
        m.w().h().me(5);
    });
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
        m.b().equalToSuperview();
    });
    // The button overlaps the table, which also reaches the bottom: 40 high and 10 up, it covers
    // the strip from 10 to 50 above the edge. It therefore has to be added after the table.
    makeConstraints(btnLogout(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.b().me(-10);
        m.h().me(40);
    });
}

// Changes the banner's height alone; the table's top follows through its constraint. It runs first
// with 0.6 times the screen width, for example 225 for a width of 375, then with the height
// AdLoader reports.
void DriverSetVC::setBannerHeight(double height)
{
    vantro::updateConstraints(ivAd(), [height](ConstraintMaker &m) { m.h().me(height); });
    setNeedsLayout(view());
}

// Banner and values ---------------------------------------------------------

void DriverSetVC::loadAd()
{
    // The callback holds a shared pointer to this controller, so an answer that comes after the
    // screen has been left still finds a live object.
    AdLoader::load(ivAd(), [self = sharedFromThis()](double height) { self->setBannerHeight(height); });
}

void DriverSetVC::loadUserDefaultValue()
{
    // With no record (expired, logged out elsewhere) the rows read empty and zero.
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    const OMLoginInfo record = user ? *user : OMLoginInfo();

    DriverSetCell *auth = cellAuthStatus();
    // Each branch sets text, accessory and selection style together, so that a repeated load
    // leaves nothing behind from an earlier status. Any value other than 1 and 2 counts as not yet
    // vetted.
    if (record.status == 1) {
        auth->updateWithTitle(QStringLiteral("您已经通过认证"), QString());
        auth->setAccessoryType(TableViewCell::AccessoryType::None);
        auth->setSelectionStyle(TableViewCell::SelectionStyle::None);
    } else if (record.status == 2) {
        auth->updateWithTitle(QStringLiteral("您的账号已被冻结, 请联系客服"), QString());
        auth->setAccessoryType(TableViewCell::AccessoryType::None);
        auth->setSelectionStyle(TableViewCell::SelectionStyle::Default);
    } else {
        auth->updateWithTitle(QStringLiteral("您还不能抢单,马上去认证"), QString());
        auth->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        auth->setSelectionStyle(TableViewCell::SelectionStyle::Default);
    }

    QString from, to;
    // The route is one text in the form onDone builds: "A-B" gives from A and to B. Unless the
    // split yields exactly two parts, as with "A" or "A-B-C", both sides stay empty.
    if (!record.line.isEmpty()) {
        const QStringList sides = record.line.split(QLatin1Char('-'));
        if (sides.size() == 2) {
            from = sides.at(0);
            to = sides.at(1);
        }
    }
    cellLine()->updateWithTitle(QStringLiteral("行驶路线"));
    cellLine()->updateFrom(from, to);

    cellSeats()->updateWithTitle(QStringLiteral("座位数"), seatsText(record.seats));
    cellOrderType()->updateWithTitle(QStringLiteral("接单类型"), orderTypeText(record.recType));
    cellRange()->updateWithTitle(QStringLiteral("接单范围(公里)"), rangeText(record.radio));

    // An unchanged save sends back exactly what the record holds.
    seatNew = QString::number(record.seats);
    orderNew = QString::number(record.recType);
    // The raw number goes in, not the shown one: a record of 3500 reads "3" in the row but is sent
    // back as 3500. lineNew gets no start value, since onDone sets it right before it calls
    // saveLine.
    rangeNew = QString::number(record.radio);
}

// Picker ---------------------------------------------------------------------

void DriverSetVC::endPicking()
{
    PickerInputBinding::of(tfInput())->resignFirstResponder();
    endEditing();
}

void DriverSetVC::onCancel()
{
    endPicking();
}

// Turns the wheel's position into the row's text and the value to send. What a position means
// depends on the kind didSelectRowAtIndexPath stored last. Seats, type and range only change
// pending texts here.
void DriverSetVC::onDone()
{
    endPicking();
    DriverSetHelper &helper = DriverSetHelper::instance();
    const unsigned kind = helper.pvType();
    const int row = pv()->selectedRowInComponent(0);
    const QString title = helper.titleForRow(pv(), row, 0);
    // An empty wheel or a kind this screen does not offer: nothing was chosen.
    if (title.isEmpty())
        return;
    switch (kind) {
    case DriverSetPvTypeSeats:
        cellSeats()->updateValue(title);
        // Rows count from 0 and seats from 1: the first row sends "1", the sixth "6", which
        // seatsText shows as automatic.
        seatNew = QString::number(row + 1);
        break;
    case DriverSetPvTypeOrderType:
        cellOrderType()->updateValue(title);
        orderNew = QString::number(row);
        break;
    case DriverSetPvTypeRange:
        cellRange()->updateValue(title);
        // Row 0 sends "1000", row 2 "3000" and row 5 "6000", the value rangeText reads as
        // automatic.
        rangeNew = QString::number(row * 1000 + 1000);
        break;
    case DriverSetPvTypeLine: {
        const QString to = helper.titleForRow(pv(), pv()->selectedRowInComponent(1), 1);
        if (to.isEmpty())
            return;
        cellLine()->updateFrom(title, to);
        // The single hyphen is what loadUserDefaultValue splits on, so both places must change
        // together.
        lineNew = QStringLiteral("%1-%2").arg(title, to);
        saveLine();
        break;
    }
    default:
        break;
    }
}

// Saving ---------------------------------------------------------------------

void DriverSetVC::saveLine()
{
    if (m_savingLine)
        return;
    m_savingLine = true;
    // The text sent is kept by value, so the success callback stores exactly this route even if
    // lineNew has changed by then.
    const QString line = lineNew;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        serviceUrl(QStringLiteral("dri/upLine.shtml")), {{QStringLiteral("line"), line}},
        [self = sharedFromThis(), line](std::shared_ptr<BaseModel> reply) {
            // Both callbacks clear the flag before anything else; left set, it would block the
            // route row for as long as this screen lives.
            self->m_savingLine = false;
            if (!reply || !reply->success) {
                ProgressOverlay::dismiss();
                // The row shows the new route either way: only a reason tells the driver it was not kept.
                if (reply && !reply->msg.isEmpty())
                    ProgressOverlay::showError(reply->msg);
                return;
            }
            ProgressOverlay::showSuccess(QStringLiteral("路线更新成功"));
            if (const std::shared_ptr<OMLoginInfo> user = UserAction::currUser())
                user->line = line;
        },
        [self = sharedFromThis()](const QString &message) {
            self->m_savingLine = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

void DriverSetVC::onClickSave()
{
    if (m_saving)
        return;
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    if (!user) {
        // The request needs the record's name, area and plate: log in first, then save again by hand.
        UserAction::loginIfNeedWhenSucceed([] {});
        return;
    }
    // Empty values would blank the driver's profile on the service.
    if (user->driver_name.isEmpty() || user->area.isEmpty() || user->car_no.isEmpty()) {
        ProgressOverlay::showError(QStringLiteral("请先完善认证资料"));
        return;
    }
    // Set only after the checks above, so that their early returns leave the save button usable.
    m_saving = true;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        serviceUrl(QStringLiteral("usr/updateDriverInf.shtml")),
        {{QStringLiteral("driName"), user->driver_name},
         {QStringLiteral("area"), user->area},
         {QStringLiteral("ln"), user->car_no},
         {QStringLiteral("seats"), seatNew},
         {QStringLiteral("recType"), orderNew},
         {QStringLiteral("radio"), rangeNew}},
        [self = sharedFromThis()](std::shared_ptr<BaseModel> reply) {
            self->m_saving = false;
            ProgressOverlay::dismiss();
            if (!reply || !reply->success)
                return;
            if (const std::shared_ptr<OMLoginInfo> current = UserAction::currUser()) {
                current->seats = self->seatNew.toLongLong();
                current->recType = self->orderNew.toLongLong();
                current->radio = self->rangeNew.toLongLong();
            }
            QTAlertViewUtil::instance().showAlertViewWithMessage(
                QStringLiteral("资料更新成功"), [self] { self->navigationController()->popViewControllerAnimated(true); });
        },
        [self = sharedFromThis()](const QString &message) {
            self->m_saving = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

void DriverSetVC::btnLogoutOnClicked()
{
    // The logout's notification already pops this screen off the home stack; the
    // return to the root covers a stack where something else lies above.
    const auto nav = navigationController();
    // nav is fetched before this call: once the logout has popped the screen,
    // navigationController() may have nothing to return.
    UserAction::logout();
    nav->popToRootViewControllerAnimated(true);
}

// Table ----------------------------------------------------------------------

int DriverSetVC::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int DriverSetVC::numberOfRowsInSection(TableView *, int)
{
    return int(arrCells().size());
}

TableViewCell *DriverSetVC::cellForRowAtIndexPath(TableView *, const TableIndexPath &indexPath)
{
    // value() gives null for a row outside the list. The cast needs every entry of arrCells to be
    // a TableViewCell, which the list's QWidget pointers do not enforce.
    return static_cast<TableViewCell *>(arrCells().value(indexPath.row));
}

qreal DriverSetVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return 44;
}

qreal DriverSetVC::heightForHeaderInSection(TableView *, int)
{
    return 0.01;
}

qreal DriverSetVC::heightForFooterInSection(TableView *, int)
{
    return 5;
}

void DriverSetVC::didSelectRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 1 || indexPath.row >= arrCells().size())
        return;
    // Row 0, the vetting state, has no picker. The others map by position: row 1 becomes kind 0
    // and row 4 kind 3, so arrCells and the DriverSetPvType values must keep the same order.
    const unsigned kind = unsigned(indexPath.row - 1);
    // The row already shows a route on its way to the service.
    if (kind == DriverSetPvTypeLine && m_savingLine)
        return;
    // The kind must be set before the reload, since the helper supplies the titles by it. The
    // wheel then starts at row 0 whatever the row shows, so confirming without turning it picks
    // the first entry.
    DriverSetHelper::instance().setPvType(kind);
    pv()->reloadAllComponents();
    pv()->selectRow(0, 0, true);
    if (kind == DriverSetPvTypeLine)
        pv()->selectRow(0, 1, true);
    PickerInputBinding::of(tfInput())->becomeFirstResponder();
}

// Views, made on first use ---------------------------------------------------

ImageView *DriverSetVC::ivAd()
{
    if (!m_ivAd) {
        m_ivAd = CZ::imageViewWithImageName(QStringLiteral("banner_01"));
        m_ivAd->setObjectName(QStringLiteral("ivAd"));
    }
    return m_ivAd;
}

TableView *DriverSetVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

template <class Cell>
Cell *DriverSetVC::makeCell(const char *name, bool disclosure)
{
    // The table keeps a cell without an identifier for its row alone and deletes it with itself.
    auto *cell = new Cell(TableViewCell::CellStyle::Default, QString(), tableView());
    // Qt shows children along with their parent unless they were hidden explicitly, so this keeps
    // a cell out of sight until the table shows it.
    cell->hide();
    cell->setObjectName(QString::fromLatin1(name));
    if (disclosure)
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

DriverSetCell *DriverSetVC::cellAuthStatus()
{
    if (!m_cellAuthStatus)
        m_cellAuthStatus = makeCell<DriverSetCell>("cellAuthStatus", false);
    return m_cellAuthStatus;
}

DriverSetCell *DriverSetVC::cellSeats()
{
    if (!m_cellSeats)
        m_cellSeats = makeCell<DriverSetCell>("cellSeats", true);
    return m_cellSeats;
}

DriverSetCell *DriverSetVC::cellOrderType()
{
    if (!m_cellOrderType)
        m_cellOrderType = makeCell<DriverSetCell>("cellOrderType", true);
    return m_cellOrderType;
}

DriverSetCell *DriverSetVC::cellRange()
{
    if (!m_cellRange)
        m_cellRange = makeCell<DriverSetCell>("cellRange", true);
    return m_cellRange;
}

DriverSetLineCell *DriverSetVC::cellLine()
{
    if (!m_cellLine)
        m_cellLine = makeCell<DriverSetLineCell>("cellLine", true);
    return m_cellLine;
}

// Position in this list is the row number, and the picker kind is derived from it. The first call
// creates all five cells; later calls return the same ones.
const QList<QWidget *> &DriverSetVC::arrCells()
{
    if (m_arrCells.isEmpty())
        m_arrCells = {cellAuthStatus(), cellSeats(), cellOrderType(), cellRange(), cellLine()};
    return m_arrCells;
}

PickerView *DriverSetVC::pv()
{
    if (!m_pv) {
        m_pv = DriverSetHelper::makePickerView();   // the field's binding takes it
    }
    return m_pv;
}

PickerToolbar *DriverSetVC::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));   // the binding takes it
        m_toolbar->setObjectName(QStringLiteral("toolbar"));
        m_toolbar->resize(Theme::screenWidth(), PickerToolbar::kHeight);
        connect(m_toolbar, &PickerToolbar::cancelClicked, this, &DriverSetVC::onCancel);
        connect(m_toolbar, &PickerToolbar::doneClicked, this, &DriverSetVC::onDone);
    }
    return m_toolbar;
}

// Serves as the anchor for the wheel: the picker and toolbar are its input, and focusing it brings
// them up. The first call creates both through pv() and toolbar().
TextField *DriverSetVC::tfInput()
{
    if (!m_tfInput) {
        m_tfInput = PickerField::hidden(new TextField, QStringLiteral("tfInput"), pv(), toolbar());
    }
    return m_tfInput;
}

Button *DriverSetVC::btnLogout()
{
    if (!m_btnLogout) {
        m_btnLogout = hu::hw_roundButtonWithTitle(QStringLiteral("退出登录"), Theme::white(), Theme::logoutRed());
        m_btnLogout->setObjectName(QStringLiteral("btnLogout"));
        ControlAction::addTarget(m_btnLogout, this, &DriverSetVC::btnLogoutOnClicked);
    }
    return m_btnLogout;
}

} // namespace vantro
