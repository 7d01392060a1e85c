/*
 * Takes a whole-yuan amount, checks it and files the withdrawal with the service.
 * btnChargeOnClicked tests the amount against zero, the limit and the balance in the stored driver
 * info, in that order, and stops at the first failure with an error overlay. m_sending then blocks
 * further taps until one of the two callbacks clears it. An accepted reply pushes
 * WithdrawConfirmVC; a refusal or failed request leaves the driver on the form with his text
 * intact.
 */
#include "wallet/WithdrawVC.h"

#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/DriInfoModel.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/addLoading.h"
#include "wallet/WalletKit.h"
#include "wallet/WithdrawConfirmVC.h"

#include <QLabel>

namespace vantro {

namespace {

// The limit is repeated in the texts of lbLimit and of the error overlay, which have to change
// with it.
constexpr qint64 kMaximumYuan = 200;
constexpr qint64 kFenPerYuan = 100;

} // namespace

WithdrawVC::WithdrawVC() = default;

WithdrawVC::~WithdrawVC() = default;

void WithdrawVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("提现"));
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    addLoading::addHideKeyboardFunc(this);

    QLabel *lbTitle = Child::labelWithTitle(QStringLiteral("提现金额"), 15, Theme::textSecondary());
    lbTitle->setObjectName(QStringLiteral("lbTitleA"));
    QWidget *rule = Child::viewWithColor(Theme::separator());
    rule->setObjectName(QStringLiteral("vLine"));
    ImageView *ivLimit = CZ::imageViewWithImageName(QStringLiteral("icon_or"));
    ivLimit->setObjectName(QStringLiteral("ivLimit"));
    QLabel *lbLimit = Child::labelWithTitle(QStringLiteral("每次最大提现额为200元"), 12, Theme::lightOrange());
    lbLimit->setObjectName(QStringLiteral("lbLimit"));

    // The title, rule, field and limit note go into the panel, so their offsets below count from
    // the panel's edges and not from the page's.
    addSubview(view(), vTopBg());
    for (QWidget *v : {static_cast<QWidget *>(lbTitle), rule, static_cast<QWidget *>(tfOther()),
                       static_cast<QWidget *>(ivLimit), static_cast<QWidget *>(lbLimit)})
        addSubview(vTopBg(), v);
    addSubview(view(), btnCharge());

    // The fixed offsets and the field inside add up to 20 + 15 + 35 + 10 = 80, which leaves 40 of
    // the 120 for the heights of the title and the limit mark.
    makeConstraints(vTopBg(), [](ConstraintMaker &m) {
        m.l().me(-1);
        m.r().me(1);
        m.t().me(10);
        m.h().me(120);
    });
    makeConstraints(lbTitle, [](ConstraintMaker &m) {
        m.l().me(20);
        m.t().me(20);
    });
    // Lies 5 below the title while the field starts 15 below it, so the rule sits between the two.
    makeConstraints(rule, [lbTitle](ConstraintMaker &m) {
        m.l().me(20);
        m.r().me(-20);
        m.t().e(GL::b(lbTitle)).o(5);
        m.h().me(0.5);
    });
    makeConstraints(tfOther(), [lbTitle](ConstraintMaker &m) {
        m.l().me(20);
        m.r().me(-20);
        m.t().e(GL::b(lbTitle)).o(15);
        m.h().me(35);
    });
    makeConstraints(ivLimit, [this](ConstraintMaker &m) {
        m.l().e(GL::l(tfOther()));
        m.t().e(GL::b(tfOther())).o(10);
    });
    makeConstraints(lbLimit, [ivLimit](ConstraintMaker &m) {
        m.l().e(GL::r(ivLimit)).o(10);
        m.cy().e(GL::cy(ivLimit));
    });
    makeConstraints(btnCharge(), [this](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(vTopBg())).o(20);
    });
    const QString payout = QStringLiteral("提现金额通过微信公众号发放,提现成功后,请关注微信公众平台,微信搜索"
                                          "\"Vantro\"或\"vantro\",关注后,绑定注册手机号,进行红包提取.");
    // The second note hangs from the first, because the height of this long text depends on how it
    // wraps.
    QLabel *noteA = WalletKit::addNote(view(), btnCharge(), 30, payout, "ivGreenA", "lbCommentA");
    WalletKit::addNote(view(), noteA, 20, WalletKit::helpNote(QStringLiteral("提现")), "ivGreenB", "lbCommentB");
}

void WithdrawVC::btnChargeOnClicked()
{
    if (m_sending)
        return;   // the withdrawal asked is on its way
    // Decimals are cut, not rounded: "12.9" asks for 12 yuan. Empty or non-numeric text gives 0
    // and is refused by the next check.
    const int amount = WalletKit::typedYuan(tfOther()->text());
    if (amount <= 0)
        return ProgressOverlay::showError(QStringLiteral("请输入大于0的金额"));
    // 200 itself is accepted; 201 is the first amount refused.
    if (amount > kMaximumYuan)
        return ProgressOverlay::showError(QStringLiteral("请输入小于200的金额"));
    // No stored info, or a refused one, counts as nothing to withdraw.
    const auto info = UserAction::instance().driverInfo();
    // This is the balance from the wallet screen's last stored reply, not a fresh one, so the
    // service's own answer below still decides.
    const qint64 balanceFen = info && info->success ? info->totalFen() : 0;
    // Compared in fen, so that a balance with a fraction of a yuan counts exactly: 150 yuan is
    // 15000 fen, refused at a balance of 14999 and allowed at 15000.
    if (qint64(amount) * kFenPerYuan > balanceFen)
        return ProgressOverlay::showError(QStringLiteral("可提现余额不足"));

    // Set before the request starts, so a callback that clears it has the last word. The amount
    // then goes out in yuan, not in fen.
    m_sending = true;
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usrFee/getCash.shtml"),
        {{QStringLiteral("amount"), QString::number(amount)}},
        [screen = weakFromThis(), amount](std::shared_ptr<BaseModel> reply) {
            // When the screen has gone before the reply, nothing is shown, though the service may
            // have filed the withdrawal.
            const auto self = screen.lock();
            if (!self)
                return;
            // Cleared before the reply is judged, so a refused withdrawal can be tried again.
            self->m_sending = false;
            // A refusal shows the service's own message; the fixed text covers a missing reply.
            if (!reply || !reply->success)
                return ProgressOverlay::showError(reply ? reply->msg : QStringLiteral("服务器异常,请重试"));
            auto done = std::make_shared<WithdrawConfirmVC>();
            done->withdrawValue = amount;
            self->pushFromTop(done);
        },
        [screen = weakFromThis()](const QString &message) {
            if (const auto self = screen.lock()) {
                // Without this a failed request would leave the button dead for as long as the
                // screen lives.
                self->m_sending = false;
                ProgressOverlay::showError(message);
            }
        },
        HttpRequestType::Post, true);
}

QWidget *WithdrawVC::vTopBg()
{
    // The panel already gets its object name in WalletKit, whereas the amount field is named by
    // its screen.
    if (!m_vTopBg)
        m_vTopBg = WalletKit::topPanel();
    return m_vTopBg;
}

TextField *WithdrawVC::tfOther()
{
    if (!m_tfOther) {
        m_tfOther = WalletKit::amountField();
        m_tfOther->setObjectName(QStringLiteral("tfOther"));
    }
    return m_tfOther;
}

Button *WithdrawVC::btnCharge()
{
    if (!m_btnCharge) {
        m_btnCharge = Child::buttonWithImageNor(QStringLiteral("bt_next"), QStringLiteral("bt_next"), this,
                                                &WithdrawVC::btnChargeOnClicked);
        m_btnCharge->setObjectName(QStringLiteral("btnCharge"));
    }
    return m_btnCharge;
}

} // namespace vantro
