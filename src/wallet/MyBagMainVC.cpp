/*
 * Shows the driver's balance above a two-by-two grid of picture buttons and pushes a new screen
 * for the one tapped. viewDidLoad places the views through accessors that make each view once;
 * viewDidAppear then asks the service for the driver's info. The reply goes into the UserAction
 * session, where the withdrawal screen checks its balance, and an accepted one also updates the
 * label. Each request takes a number from m_request, so that while the screen lives, replies
 * arriving out of order cannot bring an older balance back.
 */
#include "wallet/MyBagMainVC.h"

#include "net/HttpUtil.h"
#include "orders/OrderHistoryVC.h"
#include "platform/AppSettings.h"
#include "platform/Fen.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "session/DriInfoModel.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/ChargeVC.h"
#include "wallet/WithdrawVC.h"

#include <QLabel>

namespace vantro {

namespace {

// Colours both the page and the mask over the crossing of the divider lines; if the two differed,
// the mask would show as a box.
const QColor kPage(245, 245, 245);
const QColor kDivider(117, 117, 117);

QString balanceText(qint64 fen)
{
    return QStringLiteral("账户余额:%1元").arg(Fen::yuanText(fen));
}

} // namespace

MyBagMainVC::MyBagMainVC() = default;

MyBagMainVC::~MyBagMainVC() = default;

void MyBagMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的钱包"));
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), kPage);
    // Every view joins the page before the first constraint is made, because the constraints refer
    // to the superview and to one another. The mask comes after both lines so that it lies over
    // them.
    for (QWidget *v : {static_cast<QWidget *>(ivTop()), static_cast<QWidget *>(lbAccountAmount()), vLineH(), vLineV(),
                       vMask(), static_cast<QWidget *>(btnCharge()), static_cast<QWidget *>(btnWithdraw()),
                       static_cast<QWidget *>(btnOrders()), static_cast<QWidget *>(btnChargeHist())})
        addSubview(view(), v);

    const qreal width = Window::screenWidth();
    makeConstraints(ivTop(), [width](ConstraintMaker &m) {
        m.l().me(0);
        m.t().me(0);
        m.r().me(0);
        // The height grows with the screen: a width of 320 gives 211.5, a width of 640 gives 423.
        m.h().me(width * 0.6609375);
    });
    makeConstraints(lbAccountAmount(), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(ivTop())).o(20);
        m.w().le(Window::screenWidth() - 20);
    });
    // The two columns are centred a quarter of the width to either side of the middle: on a screen
    // 320 wide, at 80 and 240.
    makeConstraints(btnCharge(), [this, width](ConstraintMaker &m) {
        m.t().e(GL::b(lbAccountAmount())).o(30);
        m.cx().equalToSuperview().o(-width / 4);
    });
    makeConstraints(btnWithdraw(), [this, width](ConstraintMaker &m) {
        m.cy().e(GL::cy(btnCharge()));
        m.cx().equalToSuperview().o(width / 4);
    });
    makeConstraints(btnOrders(), [this, width](ConstraintMaker &m) {
        m.t().e(GL::b(btnCharge())).o(40);
        m.cx().equalToSuperview().o(-width / 4);
    });
    makeConstraints(btnChargeHist(), [this, width](ConstraintMaker &m) {
        m.cy().e(GL::cy(btnOrders()));
        m.cx().equalToSuperview().o(width / 4);
    });
    // This line runs 20 below the upper buttons, halfway down the gap of 40 set for btnOrders, so
    // the two offsets have to change together.
    makeConstraints(vLineH(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(btnCharge()));
        m.r().e(GL::r(btnWithdraw()));
        m.t().e(GL::b(btnCharge())).o(20);
        m.h().me(1);
    });
    makeConstraints(vLineV(), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.w().me(1);
        m.t().e(GL::t(btnCharge())).o(10);
        m.b().e(GL::b(btnOrders())).o(-10);
    });
    // Fills the 40-high gap between the rows, from the right edge of btnOrders to the left edge of
    // btnWithdraw, and so hides the place where the two lines cross. The lines stay visible only
    // outside that box.
    makeConstraints(vMask(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(btnOrders()));
        m.r().e(GL::l(btnWithdraw()));
        m.t().e(GL::b(btnCharge()));
        m.b().e(GL::t(btnOrders()));
    });
}

void MyBagMainVC::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    updateChucheState();
}

void MyBagMainVC::updateChucheState()
{
    // If two visits send requests 1 and 2 and reply 2 comes first, reply 1 finds m_request at 2
    // and is dropped before it reaches the session or the label.
    const quint64 request = ++m_request;
    HttpUtil::instance().startNormalAsyncAction<DriInfoModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("dri/getDriInfo.shtml"), UserAction::tokenField(),
        [screen = weakFromThis(), request](std::shared_ptr<DriInfoModel> reply) {
            // The callback holds a weak reference, so a waiting request does not keep a closed
            // wallet alive; lock() gives null once it is gone.
            const auto self = screen.lock();
            // A reply to an older request would put back an older balance.
            if (self && request != self->m_request)
                return;
            // Stored whatever it says, also after the wallet has gone: the withdrawal reads it.
            UserAction::instance().setDriverInfo(reply);
            // A null or refused reply leaves the last balance on the label, although the session
            // now holds that reply and the withdrawal screen counts it as zero.
            if (self && reply && reply->success)
                self->lbAccountAmount()->setText(balanceText(reply->totalFen()));
        },
        [](const QString &) {},   // silent: the label and the stored info stay
        HttpRequestType::Post, true);
}

void MyBagMainVC::btnChargeOnClicked()
{
    pushFromTop(std::make_shared<ChargeVC>());
}

void MyBagMainVC::btnWithdrawOnClicked()
{
    pushFromTop(std::make_shared<WithdrawVC>());
}

void MyBagMainVC::btnOrdersOnClicked()
{
    pushFromTop(std::make_shared<OrderHistoryVC>());
}

void MyBagMainVC::btnChargeHistOnClicked()
{
    pushFromTop(std::make_shared<ChargeHistoryVC>());
}

ImageView *MyBagMainVC::ivTop()
{
    if (!m_ivTop) {
        m_ivTop = CZ::imageViewWithImageName(QStringLiteral("t_list"));
        m_ivTop->setObjectName(QStringLiteral("ivTop"));
    }
    return m_ivTop;
}

QLabel *MyBagMainVC::lbAccountAmount()
{
    if (!m_lbAccountAmount) {
        // Reads as a zero balance until the first accepted reply.
        m_lbAccountAmount = Child::labelWithTitle(balanceText(0), 24, Theme::textPrimary());
        m_lbAccountAmount->setObjectName(QStringLiteral("lbAccountAmount"));
    }
    return m_lbAccountAmount;
}

namespace {

// One picture name serves both image arguments; the action is a MyBagMainVC member function,
// passed on together with the screen.
template <class Action>
Button *pictureButton(const char *image, MyBagMainVC *screen, Action action)
{
    Button *button = Child::buttonWithImageNor(QString::fromLatin1(image), QString::fromLatin1(image), screen, action);
    return button;
}

} // namespace

Button *MyBagMainVC::btnCharge()
{
    if (!m_btnCharge) {
        m_btnCharge = pictureButton("bt_p_01", this, &MyBagMainVC::btnChargeOnClicked);
        m_btnCharge->setObjectName(QStringLiteral("btnCharge"));
    }
    return m_btnCharge;
}

Button *MyBagMainVC::btnWithdraw()
{
    if (!m_btnWithdraw) {
        m_btnWithdraw = pictureButton("bt_p_02", this, &MyBagMainVC::btnWithdrawOnClicked);
        m_btnWithdraw->setObjectName(QStringLiteral("btnWithdraw"));
    }
    return m_btnWithdraw;
}

Button *MyBagMainVC::btnOrders()
{
    if (!m_btnOrders) {
        m_btnOrders = pictureButton("bt_p_03", this, &MyBagMainVC::btnOrdersOnClicked);
        m_btnOrders->setObjectName(QStringLiteral("btnOrders"));
    }
    return m_btnOrders;
}

Button *MyBagMainVC::btnChargeHist()
{
    if (!m_btnChargeHist) {
        m_btnChargeHist = pictureButton("bt_p_04", this, &MyBagMainVC::btnChargeHistOnClicked);
        m_btnChargeHist->setObjectName(QStringLiteral("btnChargeHist"));
    }
    return m_btnChargeHist;
}

QWidget *MyBagMainVC::vLineH()
{
    if (!m_vLineH) {
        m_vLineH = Child::viewWithColor(kDivider);
        m_vLineH->setObjectName(QStringLiteral("vLineH"));
    }
    return m_vLineH;
}

QWidget *MyBagMainVC::vLineV()
{
    if (!m_vLineV) {
        m_vLineV = Child::viewWithColor(kDivider);
        m_vLineV->setObjectName(QStringLiteral("vLineV"));
    }
    return m_vLineV;
}

QWidget *MyBagMainVC::vMask()
{
    if (!m_vMask) {
        m_vMask = Child::viewWithColor(kPage);
        m_vMask->setObjectName(QStringLiteral("vMask"));
    }
    return m_vMask;
}

} // namespace vantro
