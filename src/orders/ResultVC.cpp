/*
 * Shows the trip's two addresses at its end, takes ride tickets one scan at a time and leads back
 * to the home screen. viewDidLoad adds the parts, constrains them and then fills the labels from
 * firstRow(), the same choice of row that later gives a scanned ticket its booking number. A scan
 * runs from btnScanOnClicked through the scanner's callback to tryFetchClientCode, which posts the
 * ticket and shows the answer, and the screen stays open for the next one. Both exits look up the
 * home screen first, pop to it and then call it, because the lookup goes through this screen's own
 * stack.
 */
#include "orders/ResultVC.h"

#include "net/HttpUtil.h"
#include "orders/MainVC.h"
#include "orders/OMClientListData.h"
#include "orders/ScanBarCodeVC.h"
#include "platform/AppSettings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/UserAction.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

#include <algorithm>

namespace vantro {

namespace {

// Hands back the pointer it was given, with its own type, so that a view can be made, named and
// stored in one expression. The name is read as Latin-1, so it must stay within that character
// set.
template <class View>
View *named(View *view, const char *name)
{
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

} // namespace

ResultVC::ResultVC() = default;

ResultVC::~ResultVC() = default;

// The order matters: the parts must be in the view before updateViewConstraints() ties them to it
// and to each other, and setupUI() then replaces the labels' first texts.
void ResultVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // No edge extends under the bars, so the top offsets below count from the navigation bar's
    // lower edge.
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("到达付款"));

    // vBg comes first so that the icons, labels and lines added after it lie over it. The casts
    // are needed because a braced list in a range-for must hold elements of one type.
    for (QWidget *part : {vBg(), static_cast<QWidget *>(ivFrom()), static_cast<QWidget *>(ivTo()),
                          static_cast<QWidget *>(lbFrom()), static_cast<QWidget *>(lbTo()), vLine1(), vLineL(),
                          vLineR(), static_cast<QWidget *>(lbScanTitle()), static_cast<QWidget *>(btnScan()),
                          static_cast<QWidget *>(btnStop()), static_cast<QWidget *>(btnContinue())})
        addSubview(view(), part);
    updateViewConstraints();
    setupUI();

    // Left only through its two exits: an empty item in place of the back button.
    auto *none = new QWidget;   // the item takes it
    none->setObjectName(QStringLiteral("noBack"));
    none->setFixedSize(0, 0);
    setLeftBarItem(BarButtonItem::withView(none));
}

// Offsets are added to the edge they refer to, so an inset from the right or the bottom is
// negative: in a view 360 wide, a right offset of -20 ends at 340. The parts hang in a chain from
// vBg's top downwards, which means that a change to one gap moves everything below it, except the
// two exit buttons, which are tied to the bottom.
void ResultVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(vBg(), [](ConstraintMaker &m) {
        m.l().me(-1);   // only the top and bottom border lines show
        m.r().me(1);
        m.t().me(10);
        m.h().me(180);
    });
    vantro::updateConstraints(ivFrom(), [this](ConstraintMaker &m) {
        m.l().me(20);
        m.t().e(GL::t(vBg())).o(15);
    });
    // The label has no right edge set, so its width comes from its text.
    vantro::updateConstraints(lbFrom(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivFrom()));
        m.l().e(GL::r(ivFrom())).o(10);
    });
    vantro::updateConstraints(vLine1(), [this](ConstraintMaker &m) {
        m.h().me(1);
        m.l().e(GL::l(ivFrom()));
        m.r().me(-20);
        m.t().e(GL::b(ivFrom())).o(10);
    });
    vantro::updateConstraints(ivTo(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(vLine1()));
        m.t().e(GL::b(vLine1())).o(10);
    });
    vantro::updateConstraints(lbTo(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivTo()));
        m.l().e(GL::r(ivTo())).o(10);
    });
    vantro::updateConstraints(lbScanTitle(), [this](ConstraintMaker &m) {
        m.cx().me(0);
        m.t().e(GL::b(ivTo())).o(20);
    });
    // The two lines flank the centred title: each starts 50 from its side and stops 10 short of
    // the text, so a longer title shortens both equally.
    vantro::updateConstraints(vLineL(), [this](ConstraintMaker &m) {
        m.h().me(1);
        m.cy().e(GL::cy(lbScanTitle()));
        m.l().me(50);
        m.r().e(GL::l(lbScanTitle())).o(-10);
    });
    vantro::updateConstraints(vLineR(), [this](ConstraintMaker &m) {
        m.h().me(1);
        m.cy().e(GL::cy(lbScanTitle()));
        m.l().e(GL::r(lbScanTitle())).o(10);
        m.r().me(-50);
    });
    vantro::updateConstraints(btnScan(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.h().me(40);
        m.t().e(GL::b(lbScanTitle())).o(10);
    });
    // Two buttons of one width, 10 apart: they meet 5 either side of the centre.
    vantro::updateConstraints(btnStop(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().e(GL::cx(view())).o(-5);
        m.b().me(-10);
        m.h().me(40);
    });
    vantro::updateConstraints(btnContinue(), [this](ConstraintMaker &m) {
        m.l().e(GL::cx(view())).o(5);
        m.r().me(-10);
        m.b().me(-10);
        m.h().me(40);
    });
}

// With no row, or a null one, both labels are emptied, so the place names they were made with do
// not stay as if they were addresses. The texts are read here once; rows set after loading do not
// reach the labels.
void ResultVC::setupUI()
{
    const auto row = firstRow();
    lbFrom()->setText(row ? row->fromAddr : QString());
    lbTo()->setText(row ? row->toAddr : QString());
}

// For the rows A (not in the car), B (in the car), C (in the car) the result is B; for A alone it
// is A. Null entries are passed over in the search, but the fallback returns the front entry as it
// is, so callers must test the result even when the list is not empty.
std::shared_ptr<OMClientListData> ResultVC::firstRow() const
{
    if (clientDatas.isEmpty())
        return nullptr;
    const auto inCar = std::find_if(clientDatas.begin(), clientDatas.end(),
                                    [](const auto &row) { return row && row->isInCar; });
    return inCar != clientDatas.end() ? *inCar : clientDatas.front();
}

// The cast gives null when the stack's first screen is of another class; the exits then still pop,
// but call nothing.
std::shared_ptr<MainVC> ResultVC::homeScreen() const
{
    const auto nav = navigationController();
    if (!nav)
        return nullptr;
    const auto screens = nav->viewControllers();
    return screens.empty() ? nullptr : std::dynamic_pointer_cast<MainVC>(screens.front());
}

// A new scanner is made for each ticket, with its callback set before it is pushed. The callback
// holds this screen weakly, so a pending scan does not keep it alive, and it looks up the row when
// the text arrives, not when the button was tapped.
void ResultVC::btnScanOnClicked()
{
    auto scanner = std::make_shared<ScanBarCodeVC>();
    scanner->callback = [screen = weakFromThis()](const QString &text) {
        const auto self = screen.lock();
        if (!self)
            return;
        // Whichever passenger shows it, a ticket goes with the trip's booking.
        const auto row = self->firstRow();
        if (!row)
            return;
        self->tryFetchClientCode(text, row->bkId);
    };
    pushFromTop(scanner);
}

// The overlay shown here is ended by whichever of the two handlers runs: the reply handler
// dismisses it, the failure handler turns it into the error message. The handlers capture nothing
// of this screen, so they may run after it has gone.
void ResultVC::tryFetchClientCode(const QString &text, const QString &withBkId)
{
    ProgressOverlay::show();
    // The ticket as read, untrimmed: the service splits at the last full stop.
    QVariantMap fields{{QStringLiteral("sn"), text + QLatin1Char('.') + withBkId}};
    // The session may have expired meanwhile: the ticket then goes without it.
    if (const auto user = UserAction::currUser())
        fields.insert(QStringLiteral("dToken"), user->token);
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("dri/disc.shtml"), fields,
        [](std::shared_ptr<BaseModel> reply) {
            // A refusal is shown as an answer like any other.
            ProgressOverlay::dismiss();
            // Without a reply object the overlay just goes and no message appears.
            if (reply)
                QTAlertViewUtil::showMessage(reply->msg);
        },
        [](const QString &message) { ProgressOverlay::showError(message); },
        HttpRequestType::Post, true);
}

// The pop below uses the navigation controller without a null test and relies on the top-of-stack
// check for it. The home screen is held in a local pointer, so after the pop nothing of this
// screen is needed any more. stopWork() comes last, when the stack is already back at home.
void ResultVC::btnStopOnClicked()
{
    if (!isTopOfStack())
        return;
    const auto home = homeScreen();   // asked while this screen is still on the stack
    navigationController()->popToRootViewControllerAnimated(true);
    if (home)
        home->stopWork();
}

void ResultVC::btnContinueOnClicked()
{
    if (!isTopOfStack())
        return;
    // As in btnStopOnClicked, this has to precede the pop: off the stack homeScreen() returns null
    // and the orders would not be loaded.
    const auto home = homeScreen();
    navigationController()->popToRootViewControllerAnimated(true);
    if (home)
        home->loadLatestOrders();
}

// Views, made on first use --------------------------------------------------

QWidget *ResultVC::vBg()
{
    // The border is set inside the block, once, together with the creation; later calls return the
    // stored view untouched.
    if (!m_vBg) {
        m_vBg = named(Child::viewWithColor(Theme::white()), "vBg");
        GL::gg_borderColor(m_vBg, Theme::separator(), 1);
    }
    return m_vBg;
}

ImageView *ResultVC::ivFrom()
{
    if (!m_ivFrom)
        m_ivFrom = named(CZ::imageViewWithImageName(QStringLiteral("icon_lit_add")), "ivFrom");
    return m_ivFrom;
}

ImageView *ResultVC::ivTo()
{
    if (!m_ivTo)
        m_ivTo = named(CZ::imageViewWithImageName(QStringLiteral("icon_org_add")), "ivTo");
    return m_ivTo;
}

// The text given here is only a first value, which setupUI() overwrites.
QLabel *ResultVC::lbFrom()
{
    if (!m_lbFrom)
        m_lbFrom = named(Child::labelWithTitle(QStringLiteral("出发地"), 15, Theme::textPrimary()), "lbFrom");
    return m_lbFrom;
}

QLabel *ResultVC::lbTo()
{
    if (!m_lbTo)
        m_lbTo = named(Child::labelWithTitle(QStringLiteral("目的地"), 15, Theme::deepOrange()), "lbTo");
    return m_lbTo;
}

QWidget *ResultVC::vLine1()
{
    if (!m_vLine1)
        m_vLine1 = named(Child::viewWithColor(Theme::separator()), "vLine1");
    return m_vLine1;
}

QWidget *ResultVC::vLineL()
{
    if (!m_vLineL)
        m_vLineL = named(Child::viewWithColor(Theme::separator()), "vLineL");
    return m_vLineL;
}

QWidget *ResultVC::vLineR()
{
    if (!m_vLineR)
        m_vLineR = named(Child::viewWithColor(Theme::separator()), "vLineR");
    return m_vLineR;
}

QLabel *ResultVC::lbScanTitle()
{
    if (!m_lbScanTitle)
        m_lbScanTitle = named(Child::labelWithTitle(QStringLiteral("扫描乘车券"), 15, Theme::deepOrange()), "lbScanTitle");
    return m_lbScanTitle;
}

Button *ResultVC::btnScan()
{
    if (!m_btnScan)
        m_btnScan = named(hu::hw_greenButtonWithTitle(QStringLiteral("扫描"), this, &ResultVC::btnScanOnClicked), "btnScan");
    return m_btnScan;
}

Button *ResultVC::btnStop()
{
    if (!m_btnStop)
        m_btnStop = named(hu::hw_greenButtonWithTitle(QStringLiteral("收车"), this, &ResultVC::btnStopOnClicked), "btnStop");
    return m_btnStop;
}

Button *ResultVC::btnContinue()
{
    if (!m_btnContinue) {
        m_btnContinue = named(hu::hw_greenButtonWithTitle(QStringLiteral("完成,继续接单"), this,
                                                          &ResultVC::btnContinueOnClicked),
                              "btnContinue");
        // Replaces the green that the button was made with, so it must follow the creation.
        ViewLayer::setBackgroundColor(m_btnContinue, Theme::deepOrange());
    }
    return m_btnContinue;
}

} // namespace vantro
