/*
 * Runs the driver's vetting form: a table of four rows over a footer with four photos and the
 * submit button. viewDidLoad builds the views, fills the rows from the session record and wires
 * the photo taps. The seats, area and plate rows share one picker; DriverSetHelper holds which of
 * them it serves, and onDone writes the choice back into the row. Most values live in the cells
 * themselves, while seatNew holds the seats and m_photos the images. doCommit reads all of these,
 * checks them, sends them through DocumentUpload and, once accepted, copies them into the session
 * record and leaves the screen.
 */
#include "account/AuthVC.h"

#include "account/AuthCarNoCell.h"
#include "account/DocumentUpload.h"
#include "account/DriverNameCell.h"
#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetHelper.h"
#include "driver_centre/DriverSetPvType.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGesture.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/ImagePickerUtil.h"
#include "ui/PickerField.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"
#include "ui/UIImageHu.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>

namespace vantro {

namespace {

// Must hold both photo rows and the button. The rows end at 10 + 74 + 10 + 74 = 168 and the panel
// at 178; the button, 45 high and 20 off the bottom, starts at 260 - 65 = 195.
constexpr qreal kFooterHeight = 260;
// Used twice: for the layout of a photo's view and for the size setPhoto scales the picture to.
// Both must stay the same or the rounded picture no longer fits its view.
constexpr int kPhotoWidth = 112;
constexpr int kPhotoHeight = 74;

// One photo slot: the object names of its view and arrow, and the image shown until a photo is
// picked. The slot's index is the document number used for m_photos, m_photoViews and
// DocumentUpload::documentParts(), so reordering one means reordering all.
struct Document {
    const char *view;
    const char *arrow;
    const char *placeholder;
};

// In the order of the upload's parts.
const Document kDocuments[4] = {
    {"ivJSZ", "ivArrow1", "card_01"},
    {"ivXCZ", "ivArrow2", "card_02"},
    {"ivSFZ", "ivArrow3", "card_03"},
    {"ivJQX", "ivArrow4", "card_04"},
};

} // namespace

AuthVC::AuthVC() = default;

AuthVC::~AuthVC() = default;

void AuthVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("认证资料"));
    // Asking for the field also makes the picker and its toolbar. It has to sit in the view to
    // take the focus that opens the picker.
    addSubview(view(), tfInput());
    addSubview(view(), tableView());
    makeConstraints(tfInput(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.t().me(0);
        m.w().h().me(2);
    });
    makeConstraints(tableView(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().equalToSuperview();
        m.b().equalToSuperview();
    });
    tableView()->setTableFooterView(vBottom());
    layoutFooter();
    tableView()->reloadData();
    // The cells are kept objects, not recycled ones, so the values can be set straight on them
    // after the reload; a cell not made yet is made here.
    loadDefaultValue();
    loadImageClickEvents();
}

// Places everything by hand in a footer of fixed height: four photos in two columns and two rows,
// an arrow beside each, a white panel behind them and the button at the bottom.
void AuthVC::layoutFooter()
{
    QWidget *footer = vBottom();
    const qreal width = Theme::screenWidth();
    footer->resize(int(width), int(kFooterHeight));
    QWidget *panel = Child::viewWithColor(Theme::white());
    panel->setObjectName(QStringLiteral("vPanel"));
    GL::gg_borderColor(panel, Theme::separator(), 1);
    addSubview(footer, panel);
    for (int i = 0; i < 4; ++i) {
        // The photo view comes first: making it also fills m_arrows[i], which would still be null
        // if the next line ran before it.
        addSubview(footer, photoView(i));
        addSubview(footer, m_arrows[size_t(i)]);
    }
    addSubview(footer, btnCommit());
    // The panel is only the backdrop, so it goes beneath the photos and arrows.
    panel->lower();

    for (int i = 0; i < 4; ++i) {
        const bool left = i % 2 == 0;
        const bool upper = i < 2;
        makeConstraints(photoView(i), [&](ConstraintMaker &m) {
            // A quarter of the width to either side of the middle is the centre of each half: at a
            // width of 400, offsets of -100 and 100 put the centres at 100 and 300.
            m.cx().me(left ? -width / 4 : width / 4);
            // The lower row hangs on the first photo, not on the footer: its top is 10 + 74 + 10 =
            // 94.
            if (upper)
                m.t().me(10);
            else
                m.t().e(GL::b(ivJSZ())).o(10);
            m.w().me(kPhotoWidth);
            m.h().me(kPhotoHeight);
        });
        makeConstraints(m_arrows[size_t(i)], [&](ConstraintMaker &m) {
            m.l().e(GL::r(photoView(i))).o(10);
            m.cy().e(GL::cy(photoView(i)));
        });
    }
    // One unit wider than the footer on both sides, so that the one-unit side borders fall outside
    // it and only the top and bottom lines show.
    makeConstraints(panel, [this](ConstraintMaker &m) {
        m.l().me(-1);
        m.r().me(1);
        m.t().me(0);
        m.b().e(GL::b(ivSFZ())).o(10);
    });
    makeConstraints(btnCommit(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.h().me(45);
        m.b().me(-20);
    });
}

// Values ---------------------------------------------------------------------

void AuthVC::loadDefaultValue()
{
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    // A copy, and an empty record when nobody is logged in, so the rows below need no null check.
    const OMLoginInfo record = user ? *user : OMLoginInfo();
    cellName()->tfValue()->setText(record.driver_name);
    // The number as the record holds it, 6 too: the picker's "自动" only when chosen.
    cellSeats()->updateValue(QString::number(record.seats));
    // Kept in step with the row by hand: doCommit sends this number and never reads the row's
    // text.
    seatNew = int(record.seats);
    cellArea()->updateValue(record.area);
    // Only a full plate is split: "京A12345" gives "京A" for the badge and "12345" for the field. A
    // record with another length leaves both as they are.
    if (record.car_no.size() == 7) {
        cellCarNo()->lbCarNoPrefix()->setText(record.car_no.left(2));
        cellCarNo()->tfCarNo()->setText(record.car_no.mid(2));
    }
}

void AuthVC::loadImageClickEvents()
{
    for (int i = 0; i < 4; ++i) {
        // The screen may close before a tap or a picked image arrives, so neither lambda keeps it
        // alive: the tap holds a QPointer and the picker's answer a weak pointer that is locked
        // before use.
        TapGesture::attach(photoView(i), [screen = QPointer<AuthVC>(this), i] {
            if (!screen)
                return;
            ImagePickerUtil::instance().pickImageWithType(
                2, screen->sharedFromThis(),
                [page = screen->weakFromThis(), i](const QImage &image) {
                    if (const auto self = page.lock())
                        self->setPhoto(i, image);
                },
                false);
        });
    }
}

void AuthVC::setPhoto(int document, const QImage &photo)
{
    if (document < 0 || document >= 4)
        return;
    // The photo is kept as picked, for the upload; the view gets a rounded copy at its own size.
    // An index outside 0 to 3 was dropped above without a word.
    m_photos[size_t(document)] = photo;
    ImageView *view = photoView(document);
    view->setImage(UIImageHu::roundedFill(photo, QSize(kPhotoWidth, kPhotoHeight), 13, view->devicePixelRatioF()));
}

// Picker ---------------------------------------------------------------------

void AuthVC::openPicker(unsigned kind)
{
    // The kind is set before the reload, since the helper supplies the titles for the kind it
    // holds. It is a shared instance, so the kind is set anew at each opening.
    DriverSetHelper::instance().setPvType(kind);
    pv()->reloadAllComponents();
    // The wheels start at their first row, not at the row's present value; confirming at once
    // therefore chooses row 0.
    pv()->selectRow(0, 0, true);
    // Of the three kinds only the plate prefix reads a second wheel, in onDone.
    if (kind == DriverSetPvTypePlatePrefix)
        pv()->selectRow(0, 1, true);
    PickerInputBinding::of(tfInput())->becomeFirstResponder();
}

void AuthVC::onClichChangeCarNo()
{
    openPicker(DriverSetPvTypePlatePrefix);
}

void AuthVC::onCancel()
{
    // Closes the picker; endEditing() then also ends typing in the name and plate fields.
    PickerInputBinding::of(tfInput())->resignFirstResponder();
    endEditing();
}

// Closes the picker first and reads the wheels afterwards, which works because the picker view is
// kept. The helper's kind, set by openPicker, decides which row gets the choice.
void AuthVC::onDone()
{
    onCancel();
    DriverSetHelper &helper = DriverSetHelper::instance();
    const int row = pv()->selectedRowInComponent(0);
    const QString title = helper.titleForRow(pv(), row, 0);
    if (title.isEmpty())
        return;   // an empty wheel: nothing was chosen
    switch (helper.pvType()) {
    case DriverSetPvTypeSeats:
        cellSeats()->updateValue(title);
        // Rows count from 0 and seats from 1: row 3 is 4 seats, and row 5 gives 6, the value that
        // stands for automatic.
        seatNew = row + 1;
        break;
    case DriverSetPvTypeCity:
        cellArea()->updateValue(title);
        break;
    case DriverSetPvTypePlatePrefix:
        // The two wheels together make the prefix, such as "京" and "A" for "京A"; the rest of the
        // plate in the text field is left alone.
        cellCarNo()->lbCarNoPrefix()->setText(title + helper.titleForRow(pv(), pv()->selectedRowInComponent(1), 1));
        break;
    default:
        break;
    }
}

// Sending --------------------------------------------------------------------

void AuthVC::doCommit()
{
    if (m_sending)
        return;   // the profile is on its way already
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    if (!user)
        return UserAction::loginIfNeedWhenSucceed([] {});   // no token to send it under
    // Copied out of the widgets here, so that what is edited while the upload runs reaches neither
    // the request nor the record.
    const QString name = cellName()->tfValue()->text();
    const QString area = cellArea()->lbValue()->text();
    const QString plate = cellCarNo()->lbCarNoPrefix()->text() + cellCarNo()->tfCarNo()->text();
    if (name.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入姓名"));
    if (area.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入区域"));
    // Prefix and field together: "京A" and "12345" make 7. A missing prefix or a short field both
    // end here.
    if (plate.size() != 7)
        return ProgressOverlay::showError(QStringLiteral("请输入车牌号"));
    // Asked last, and only the first missing photo is named, so the driver fixes one thing at a
    // time.
    if (const QString missing = DocumentUpload::missingPhotoText(m_photos); !missing.isEmpty())
        return ProgressOverlay::showError(missing);

    // The record's own range and booking type: the profile changes neither.
    const int seats = seatNew;
    const QVariantMap fields{
        {QStringLiteral("area"), area},
        {QStringLiteral("driName"), name},
        {QStringLiteral("ln"), plate},
        {QStringLiteral("radio"), QString::number(user->radio)},
        {QStringLiteral("recType"), QString::number(user->recType)},
        {QStringLiteral("seats"), QString::number(seats)},
        {QStringLiteral("token"), user->token},
    };
    // Set before send(), which may call back before it returns, for instance when a photo cannot
    // be written. Set afterwards, the flag would stay true and block every later try.
    m_sending = true;
    ProgressOverlay::show();
    DocumentUpload::send(
        QStringLiteral("usr/updateDriver.shtml"), fields, m_photos,
        [screen = weakFromThis(), token = user->token, name, area, plate, seats](const QString &error,
                                                                                 const QVariantMap &reply) {
            // The overlay does not belong to this screen, so it is taken down even when the screen
            // has gone.
            ProgressOverlay::dismiss();
            const auto self = screen.lock();
            if (self)
                self->m_sending = false;
            const QString failure = DocumentUpload::failureText(error, reply, QStringLiteral("上传失败"));
            if (!failure.isEmpty())
                return QTAlertViewUtil::showMessage(failure);
            // Only the session that sent it: a later login holds what the service answered then.
            const std::shared_ptr<OMLoginInfo> current = UserAction::currUser();
            // The token tells the sessions apart: if another login took place during the upload,
            // its record has a different token and stays untouched.
            if (current && current->token == token) {
                current->driver_name = name;
                current->area = area;
                current->seats = seats;
                current->car_no = plate;
            }
            QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("上传成功"), [screen] {
                const auto page = screen.lock();
                // By the time the message is closed another screen may lie on top; popping then
                // would remove that one instead.
                if (page && page->isTopOfStack())
                    page->navigationController()->popViewControllerAnimated(true);
            });
        });
}

// Table ----------------------------------------------------------------------

int AuthVC::numberOfSectionsInTableView(TableView *)
{
    return 2;
}

int AuthVC::numberOfRowsInSection(TableView *, int section)
{
    // The second section has no rows: its header alone serves as the title for the photos, which
    // follow in the table's footer view.
    return section == 0 ? 4 : 0;
}

TableViewCell *AuthVC::cellForRowAtIndexPath(TableView *, const TableIndexPath &indexPath)
{
    // The section needs no check, as only the first one has rows. The order here must match
    // didSelectRowAtIndexPath.
    switch (indexPath.row) {
    case 0:
        return cellName();
    case 1:
        return cellSeats();
    case 2:
        return cellArea();
    default:
        return cellCarNo();
    }
}

QString AuthVC::titleForHeaderInSection(TableView *, int section)
{
    return section == 0 ? QStringLiteral("基本信息") : QStringLiteral("上传资料");
}

qreal AuthVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return 44;
}

qreal AuthVC::heightForHeaderInSection(TableView *, int)
{
    return 30;
}

qreal AuthVC::heightForFooterInSection(TableView *, int)
{
    // Too little to see, so the photos follow right below their section's header.
    return 0.01;
}

void AuthVC::didSelectRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 0)
        return;
    switch (indexPath.row) {
    case 0:
        cellName()->tfValue()->setFocus(Qt::OtherFocusReason);
        break;
    case 1:
        openPicker(DriverSetPvTypeSeats);
        break;
    case 2:
        openPicker(DriverSetPvTypeCity);
        break;
    case 3:
        // The row's tap changes the prefix; the other five characters are typed in the row's own
        // field.
        onClichChangeCarNo();
        break;
    default:
        break;
    }
}

// Views, made on first use ---------------------------------------------------

TableView *AuthVC::tableView()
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

DriverNameCell *AuthVC::cellName()
{
    if (!m_cellName) {
        // The table keeps a cell without an identifier for its row alone.
        m_cellName = new DriverNameCell(TableViewCell::CellStyle::Default, QString(), tableView());
        // A child of the table from the start, it would show up with the table before being placed
        // in a row; the same holds for the other three cells.
        m_cellName->hide();
        m_cellName->setObjectName(QStringLiteral("cellName"));
        m_cellName->lbTitle()->setText(QStringLiteral("真实姓名:"));
    }
    return m_cellName;
}

DriverSetCell *AuthVC::cellSeats()
{
    if (!m_cellSeats) {
        m_cellSeats = new DriverSetCell(TableViewCell::CellStyle::Default, QString(), tableView());
        m_cellSeats->hide();
        m_cellSeats->setObjectName(QStringLiteral("cellSeats"));
        m_cellSeats->updateWithTitle(QStringLiteral("座位数:"), QString());
        m_cellSeats->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
    return m_cellSeats;
}

// Unlike the seats row, this one's text is the value itself: doCommit reads the area back from its
// label.
DriverSetCell *AuthVC::cellArea()
{
    if (!m_cellArea) {
        m_cellArea = new DriverSetCell(TableViewCell::CellStyle::Default, QString(), tableView());
        m_cellArea->hide();
        m_cellArea->setObjectName(QStringLiteral("cellArea"));
        m_cellArea->updateWithTitle(QStringLiteral("车辆区域:"), QString());
        m_cellArea->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    }
    return m_cellArea;
}

AuthCarNoCell *AuthVC::cellCarNo()
{
    if (!m_cellCarNo) {
        m_cellCarNo = new AuthCarNoCell(TableViewCell::CellStyle::Default, QString(), tableView());
        m_cellCarNo->hide();
        m_cellCarNo->setObjectName(QStringLiteral("cellCarNo"));
        m_cellCarNo->lbTitle()->setText(QStringLiteral("车牌号码:"));
        m_cellCarNo->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    return m_cellCarNo;
}

// Makes the picker and the toolbar as well, as both are passed to the binding that takes them
// over. m_pv and m_toolbar are then plain pointers to what the binding owns.
TextField *AuthVC::tfInput()
{
    if (!m_tfInput) {
        m_tfInput = PickerField::hidden(new TextField, QStringLiteral("tfInput"), pv(), toolbar());
    }
    return m_tfInput;
}

// Has no parent when made, so the field should be made first, as viewDidLoad does.
PickerView *AuthVC::pv()
{
    if (!m_pv) {
        m_pv = DriverSetHelper::makePickerView();   // the field's binding takes it
    }
    return m_pv;
}

PickerToolbar *AuthVC::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));   // the binding takes it
        m_toolbar->setObjectName(QStringLiteral("toolbar"));
        m_toolbar->resize(int(Theme::screenWidth()), 44);
        connect(m_toolbar, &PickerToolbar::cancelClicked, this, &AuthVC::onCancel);
        connect(m_toolbar, &PickerToolbar::doneClicked, this, &AuthVC::onDone);
    }
    return m_toolbar;
}

// Made without a parent; viewDidLoad hands it to the table as its footer.
QWidget *AuthVC::vBottom()
{
    if (!m_vBottom) {
        m_vBottom = new QWidget;
        m_vBottom->setObjectName(QStringLiteral("vBottom"));
    }
    return m_vBottom;
}

// Makes the arrow of the slot too and leaves it in m_arrows for layoutFooter. The index must be 0
// to 3, as kDocuments is read unchecked; photoView() has checked it by then.
ImageView *AuthVC::makePhotoView(int document)
{
    const Document &d = kDocuments[document];
    auto *photo = CZ::imageViewWithImageName(QString::fromLatin1(d.placeholder));
    photo->setObjectName(QString::fromLatin1(d.view));
    photo->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    GL::gg_roundCornerWith(photo, 15);
    GL::gg_borderColor(photo, Theme::themeGreen(), 3);
    ImageView *arrow = CZ::imageViewWithImageName(QStringLiteral("bt_more"));
    arrow->setObjectName(QString::fromLatin1(d.arrow));
    m_arrows[size_t(document)] = arrow;
    return photo;
}

ImageView *AuthVC::photoView(int document)
{
    // A reference into the array, so the assignment below stores the new view. at() throws for an
    // index past 3, where setPhoto quietly returns.
    ImageView *&view = m_photoViews.at(size_t(document));
    if (!view)
        view = makePhotoView(document);
    return view;
}

ImageView *AuthVC::ivJSZ() { return photoView(0); }
ImageView *AuthVC::ivXCZ() { return photoView(1); }
ImageView *AuthVC::ivSFZ() { return photoView(2); }
ImageView *AuthVC::ivJQX() { return photoView(3); }

Button *AuthVC::btnCommit()
{
    if (!m_btnCommit) {
        m_btnCommit = hu::hw_greenButtonWithTitle(QStringLiteral("提交审核"), this, &AuthVC::doCommit);
        m_btnCommit->setObjectName(QStringLiteral("btnCommit"));
        GL::gg_roundCornerWith(m_btnCommit, 10);
    }
    return m_btnCommit;
}

} // namespace vantro
