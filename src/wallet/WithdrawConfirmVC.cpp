/*
 * Shows a tick and a fixed message once a withdrawal was accepted, with one button as the way on.
 * WithdrawVC pushes it from its success callback, viewDidLoad lays the views out, and a tap on the
 * button pops the navigation stack to its root. It sends no request of its own.
 */
#include "wallet/WithdrawConfirmVC.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "wallet/WalletKit.h"

#include <QLabel>

namespace vantro {

WithdrawConfirmVC::WithdrawConfirmVC() = default;

WithdrawConfirmVC::~WithdrawConfirmVC() = default;

void WithdrawConfirmVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("提现"));
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());

    QWidget *panel = WalletKit::topPanel();
    ImageView *tick = CZ::imageViewWithImageName(QStringLiteral("icon_o_gr"));
    tick->setObjectName(QStringLiteral("ivTick"));
    QLabel *message = Child::labelWithTitle(QStringLiteral("提现申请已提交"), 15, Theme::textPrimary());
    message->setObjectName(QStringLiteral("lbMessage"));
    addSubview(view(), panel);
    addSubview(panel, tick);
    addSubview(panel, message);
    addSubview(view(), btnDone());
    // Reaches 1 past both sides, so the panel's half-point side borders fall outside the view and
    // just the top and bottom ones show.
    makeConstraints(panel, [](ConstraintMaker &m) {
        m.l().me(-1);
        m.r().me(1);
        m.t().me(10);
        m.h().me(100);
    });
    makeConstraints(tick, [](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().me(10);
    });
    makeConstraints(message, [tick](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(tick)).o(10);
    });
    // Measured from the top of the view, the button starts at 10 + 100 + 30 = 140.
    makeConstraints(btnDone(), [panel](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(panel)).o(30);
    });
}

void WithdrawConfirmVC::btnDoneOnClicked()
{
    // Popping to the root skips the withdrawal form beneath, so the driver does not land on an
    // amount already filed. Outside a navigation stack the tap does nothing.
    if (const auto nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

Button *WithdrawConfirmVC::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = Child::buttonWithImageNor(QStringLiteral("bt_complete"), QStringLiteral("bt_complete"), this,
                                              &WithdrawConfirmVC::btnDoneOnClicked);
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
    }
    return m_btnDone;
}

} // namespace vantro
