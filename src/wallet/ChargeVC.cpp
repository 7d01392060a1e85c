/*
 * Lets the driver choose a top-up amount from picture tiles or type another one, then opens the
 * confirmation with it. The two inputs exclude each other: tapping a tile empties the field, and
 * typed text unlights the tile. currChargeIndex carries that state and holds an amount in yuan,
 * not a position, with 0 for no tile. The amount is checked when the button is tapped, not while
 * typing.
 */
#include "wallet/ChargeVC.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/addLoading.h"
#include "wallet/ChargeConfirmVC.h"
#include "wallet/WalletKit.h"

#include <QLabel>
#include <QPointer>

#include <array>

namespace vantro {

namespace {

constexpr std::array<int, 6> kTiles = {10, 20, 30, 50, 100, 300};
constexpr qint64 kMaximumYuan = 200;

// Gives the slot of an amount in m_tiles, which follows the order of kTiles: 50 is slot 3, and an
// amount with no tile, such as 25, gives -1.
int indexOf(int yuan)
{
    for (std::size_t i = 0; i < kTiles.size(); ++i)
        if (kTiles[i] == yuan)
            return int(i);
    return -1;
}

// The lit picture ends in b, the plain one in a: 50 yuan lit is "bt_y_50_b".
QString tileImage(int yuan, bool lit)
{
    return QStringLiteral("bt_y_%1_%2").arg(yuan).arg(lit ? QLatin1Char('b') : QLatin1Char('a'));
}

} // namespace

ChargeVC::ChargeVC() = default;

ChargeVC::~ChargeVC() = default;

void ChargeVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("手机充值"));
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    addLoading::addHideKeyboardFunc(this);

    QLabel *lbTitleA = Child::labelWithTitle(QStringLiteral("充值金额"), 15, Theme::textSecondary());
    lbTitleA->setObjectName(QStringLiteral("lbTitleA"));
    QLabel *lbTitleOther = Child::labelWithTitle(QStringLiteral("其他金额"), 15, Theme::textSecondary());
    lbTitleOther->setObjectName(QStringLiteral("lbTitleOther"));
    // Tiles, titles and field go inside the panel, the button beside it in the main view; the
    // constraints below tie them together, so each view is added first.
    addSubview(view(), vTopBg());
    addSubview(vTopBg(), lbTitleA);
    for (int yuan : kTiles)
        addSubview(vTopBg(), tile(yuan));
    addSubview(vTopBg(), lbTitleOther);
    addSubview(vTopBg(), tfOther());
    addSubview(view(), btnCharge());

    // The tiles' pictures are taller than the 240 points the panel was drawn for: it
    // ends below the field instead, so the field is never cut.
    makeConstraints(vTopBg(), [this](ConstraintMaker &m) {
        m.l().me(-1);
        m.r().me(1);
        m.t().me(10);
        m.b().e(GL::b(tfOther())).o(15);
    });
    makeConstraints(lbTitleA, [](ConstraintMaker &m) {
        m.l().me(20);
        m.t().me(20);
    });
    // The tile for 20 is the anchor of the grid: 10, 30 and 100 refer to it, 50 refers to 10 and
    // 100, and 300 to 30 and 100. That makes two rows of three, and moving tile 20 moves the whole
    // grid and the field under it.
    makeConstraints(tile(20), [](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().me(50);
    });
    makeConstraints(tile(100), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(tile(20))).o(20);
    });
    makeConstraints(tile(10), [this](ConstraintMaker &m) {
        m.r().e(GL::l(tile(20))).o(-20);
        m.cy().e(GL::cy(tile(20)));
    });
    makeConstraints(tile(30), [this](ConstraintMaker &m) {
        m.l().e(GL::r(tile(20))).o(20);
        m.cy().e(GL::cy(tile(20)));
    });
    makeConstraints(tile(50), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(tile(10)));
        m.cy().e(GL::cy(tile(100)));
    });
    makeConstraints(tile(300), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(tile(30)));
        m.cy().e(GL::cy(tile(100)));
    });
    makeConstraints(lbTitleOther, [this, lbTitleA](ConstraintMaker &m) {
        m.l().e(GL::l(lbTitleA));
        m.t().e(GL::b(tile(50))).o(20);
    });
    makeConstraints(tfOther(), [lbTitleOther](ConstraintMaker &m) {
        m.l().me(20);
        m.r().me(-20);
        m.t().e(GL::b(lbTitleOther)).o(15);
        m.h().me(35);
    });
    makeConstraints(btnCharge(), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(vTopBg())).o(20);
    });
    // The label of the first note is returned so that the second can be hung below it; the first
    // hangs below the button.
    QLabel *noteA = WalletKit::addNote(
        view(), btnCharge(), 30,
        QStringLiteral("付款成功后,余款一般会在一分钟左右到账,如遇月末,月初,运营商网络繁忙,可能会延长10到30分钟"),
        "ivGreenA", "lbCommentA");
    WalletKit::addNote(view(), noteA, 20, WalletKit::helpNote(QStringLiteral("充值")), "ivGreenB", "lbCommentB");

    // Every editing event that finds text clears the tile; text set by a tile raises none.
    connect(tfOther(), &QLineEdit::textChanged, this, &ChargeVC::otherEdited);
    connect(tfOther(), &QLineEdit::editingFinished, this, &ChargeVC::otherEdited);
    updateUI();
}

void ChargeVC::otherEdited()
{
    // An empty field must not touch the tile. Clearing it in tileTapped raises textChanged, and
    // leaving it can raise editingFinished with no text; without this return, the latter would
    // unlight a tile chosen just before.
    if (tfOther()->text().isEmpty())
        return;
    currChargeIndex = 0;
    updateUI();
}

void ChargeVC::tileTapped(int yuan)
{
    // A lit tile outranks the field when the button is tapped, so old text is removed here;
    // otherwise the field would show an amount that is not the one charged.
    tfOther()->setText(QString());
    currChargeIndex = yuan;
    updateUI();
}

// Redraws all the tiles from currChargeIndex, so the previous one goes dark without being tracked.
// With 0 none is lit, since no tile has that amount.
void ChargeVC::updateUI()
{
    for (int yuan : kTiles)
        tile(yuan)->setImage(imageNamed(tileImage(yuan, currChargeIndex == yuan)));
}

void ChargeVC::btnChargeOnClicked()
{
    int amount = WalletKit::typedYuan(tfOther()->text());
    // A lit tile replaces whatever the field gave: with tile 50 lit the amount is 50.
    if (currChargeIndex >= 1)
        amount = currChargeIndex;
    // The limit itself is allowed: 200 passes and 201 is refused. With the check for zero and
    // below, the confirmation receives 1 to 200.
    if (amount > kMaximumYuan)
        return ProgressOverlay::showError(QStringLiteral("请输入不大于200的金额数目"));
    if (amount <= 0)
        return ProgressOverlay::showError(QStringLiteral("请选择或者输入大于0的金额数目"));
    auto confirm = std::make_shared<ChargeConfirmVC>();
    // Set before the push, because the confirmation shows this sum in its rows and sends it with
    // the order.
    confirm->setChargeSum(amount);
    pushFromTop(confirm);
}

QWidget *ChargeVC::vTopBg()
{
    if (!m_vTopBg)
        m_vTopBg = WalletKit::topPanel();
    return m_vTopBg;
}

ImageView *ChargeVC::tile(int yuan)
{
    const int index = indexOf(yuan);
    // Callers must pass an amount from kTiles. The assertion is compiled out where QT_NO_DEBUG is
    // set, and -1 is no valid slot.
    Q_ASSERT(index >= 0);
    // A reference to the slot, so the assignment below stores the new view in m_tiles and the next
    // call returns the same one.
    ImageView *&view = m_tiles[index];
    if (!view) {
        view = CZ::imageViewWithImageName(tileImage(yuan, false));
        view->setObjectName(QStringLiteral("iv%1").arg(yuan));
        // The tap handler belongs to the picture and holds the screen through a QPointer, which
        // turns null when the screen is destroyed; a tap that comes later then does nothing.
        TapGesture::attach(view, [self = QPointer<ChargeVC>(this), yuan] {
            if (self)
                self->tileTapped(yuan);
        });
    }
    return view;
}

// Made once and kept: the signal connections in viewDidLoad and the reads in btnChargeOnClicked
// must meet the same field.
TextField *ChargeVC::tfOther()
{
    if (!m_tfOther) {
        m_tfOther = WalletKit::amountField();
        m_tfOther->setObjectName(QStringLiteral("tfOther"));
    }
    return m_tfOther;
}

Button *ChargeVC::btnCharge()
{
    if (!m_btnCharge) {
        m_btnCharge = Child::buttonWithImageNor(QStringLiteral("bt_recharge"), QStringLiteral("bt_recharge"), this,
                                                &ChargeVC::btnChargeOnClicked);
        m_btnCharge->setObjectName(QStringLiteral("btnCharge"));
    }
    return m_btnCharge;
}

} // namespace vantro
