/*
 * Shows what is about to be paid, lets the driver tick a channel, and carries the payment through.
 * A tap on the button posts the order; orderAnswered checks the reply and starts the matching
 * payment client, whose callbacks end in paid or failed. m_busy spans that whole path: it is set
 * at the tap and cleared in those two methods, so a new way of ending a payment must go through
 * one of them. The request and the payment callbacks hold a shared pointer to the screen, which
 * keeps it alive until they are released.
 */
#include "wallet/ChargeConfirmVC.h"

#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"
#include "wallet/AlipayUtil.h"
#include "wallet/ChargeMethodCell.h"
#include "wallet/ChargeTextCell.h"
#include "wallet/OMPay.h"
#include "wallet/OMWeixinPayOrder.h"
#include "wallet/WechatPayutil.h"

#include <QLabel>

namespace vantro {

namespace {

// These are the row numbers of the channel section and the values of currSelectedIndex. They
// differ from the "type" sent to the service: row 0 is sent as "2" and row 1 as "1".
constexpr int kWechat = 0;
constexpr int kAlipay = 1;

const QString kServerError = QStringLiteral("服务器异常,请重试");

// Whether the reply carries every field the channel hands on.
bool complete(int channel, const OMPay &pay)
{
    // Alipay takes one signed text, so three fields are enough; the other channel needs the seven
    // below, and one empty field among them refuses the reply. The test is for emptiness only, not
    // for the form of a value.
    if (channel == kAlipay)
        return !pay.data.isEmpty() && !pay.sign.isEmpty() && !pay.sign_type.isEmpty();
    for (const QString *field : {&pay.appid, &pay.partnerid, &pay.prepayid, &pay.package, &pay.noncestr,
                                 &pay.timestamp, &pay.sign})
        if (field->isEmpty())
            return false;
    return true;
}

} // namespace

ChargeConfirmVC::ChargeConfirmVC() = default;

// The table was given this object as a bare pointer for both roles. They are cleared before the
// base class is torn down, so a table that still exists then cannot call into a half-destroyed
// screen. The pointer is null if the table was never asked for.
ChargeConfirmVC::~ChargeConfirmVC()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ChargeConfirmVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("订单支付"));
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    // Loading the view resets the choice, so a currSelectedIndex set before the push does not
    // survive. It is set before the reload so that the first drawing already ticks the WeChat row.
    currSelectedIndex = kWechat;
    addSubview(view(), tableView());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    tableView()->reloadData();
}

void ChargeConfirmVC::onClickCharge()
{
    if (m_busy)
        return;   // one order at a time, until it is refused or its payment is done
    // Set before the request goes out, so a second tap while the reply is awaited returns at the
    // check above.
    m_busy = true;
    // The channel ticked now is the one the order is for.
    const int channel = currSelectedIndex == kWechat ? kWechat : kAlipay;
    QVariantMap fields = UserAction::tokenField();
    // The amount goes out as whole yuan in decimal text: 50 yuan is "50".
    fields.insert(QStringLiteral("amount"), QString::number(m_chargeSum));
    fields.insert(QStringLiteral("type"), channel == kAlipay ? QStringLiteral("1") : QStringLiteral("2"));
    // The channel is captured by value. A tick moved while the request is under way changes the
    // table but not the client that this order is handed to.
    HttpUtil::instance().startNormalAsyncAction<OMPay>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usrFee/addPay.shtml"), fields,
        [self = sharedFromThis(), channel](std::shared_ptr<OMPay> reply) { self->orderAnswered(channel, reply); },
        [self = sharedFromThis()](const QString &message) { self->failed(message); },
        HttpRequestType::Post, true);
}

// A refusal shows the service's own words: msg if it has text, else message, else the general
// server error. With msg empty and message "x", the driver sees "x". A null reply, or one that
// lacks a field its channel needs, gets the general error. Each refusal goes through failed, which
// frees the button again.
void ChargeConfirmVC::orderAnswered(int channel, const std::shared_ptr<OMPay> &reply)
{
    // Nothing the service did not make whole reaches a payment client.
    if (reply && !reply->success)
        return failed(!reply->msg.isEmpty() ? reply->msg : !reply->message.isEmpty() ? reply->message : kServerError);
    if (!reply || !complete(channel, *reply))
        return failed(kServerError);
    if (channel == kAlipay) {
        // The three values must be filled in by this one arg call, which replaces all markers in a
        // single pass. With chained calls, an escape inside the data such as "%2F" would be taken
        // for marker %2 and the signature written into the middle of the order text.
        testAlipay = QStringLiteral("%1&sign=%2&sign_type=%3").arg(reply->data, reply->sign, reply->sign_type);
        startAlipay(testAlipay);
    } else {
        startWeixinPay(*reply);
    }
}

// Sets m_busy itself because it can also be called directly, without onClickCharge. AlipayUtil
// holds the two callbacks, and through them this screen, until a result arrives or another pair
// replaces them.
void ChargeConfirmVC::startAlipay(const QString &orderStr)
{
    m_busy = true;
    // The success text is ignored, since paid shows its own. A missing memo becomes an empty
    // message.
    AlipayUtil::sharedUtil().payOrder(
        orderStr, [self = sharedFromThis()](const std::optional<QString> &) { self->paid(); },
        [self = sharedFromThis()](const std::optional<QString> &memo) { self->failed(memo.value_or(QString())); });
}

// Copies the reply into the order the WeChat client takes. The timestamp is the one field
// converted, from text to a number; the others, the signature included, must pass unchanged.
void ChargeConfirmVC::startWeixinPay(const OMPay &pay)
{
    m_busy = true;
    OMWeixinPayOrder order;
    order.appid = pay.appid;
    order.partnerid = pay.partnerid;
    order.prepayid = pay.prepayid;
    order.package = pay.package;
    order.noncestr = pay.noncestr;
    order.timestamp = leadingInteger(pay.timestamp);
    order.sign = pay.sign;
    WechatPayutil::sharedUtil().payWith(
        order, [self = sharedFromThis()](const QString &, const std::optional<QString> &) { self->paid(); },
        [self = sharedFromThis()](const QString &message, const std::optional<QString> &) { self->failed(message); });
}

void ChargeConfirmVC::paid()
{
    m_busy = false;
    ProgressOverlay::showSuccess(QStringLiteral("支付成功"));
    // The pop waits so that the success notice can be seen. This closure holds only a weak
    // reference, so the wait does not keep alive a screen the driver has already left.
    hu::hw_delay1SecondDo([screen = weakFromThis()] {
        // Gone from the stack meanwhile: the pop does nothing.
        const auto self = screen.lock();
        // Another screen may have been pushed on top during the wait; popping then would remove
        // that one instead of this.
        if (!self || !self->isTopOfStack())
            return;
        if (const auto nav = self->navigationController())
            nav->popViewControllerAnimated(true);
    });
}

// Shared by a refused order, a failed request and a failed payment. The screen stays where it is
// with its choice kept, so the driver can tap the button again.
void ChargeConfirmVC::failed(const QString &message)
{
    m_busy = false;
    ProgressOverlay::showError(message);
}

TableView *ChargeConfirmVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        // Both classes are registered under their reuse ids before rows are asked for; the static
        // casts in cellForRowAtIndexPath rely on each id yielding its own class.
        m_tableView->registerClass<ChargeTextCell>(ChargeTextCell::reuseId());
        m_tableView->registerClass<ChargeMethodCell>(ChargeMethodCell::reuseId());
        // The pay button lives in the table's footer, so it scrolls with the rows and follows the
        // last section.
        QWidget *footer = Child::viewWithColor(Qt::transparent, QRect(0, 0, Window::screenWidth(), 50));
        footer->setObjectName(QStringLiteral("vBottom"));
        addSubview(footer, btnCharge());
        makeConstraints(btnCharge(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
        m_tableView->setTableFooterView(footer);
    }
    return m_tableView;
}

Button *ChargeConfirmVC::btnCharge()
{
    if (!m_btnCharge) {
        m_btnCharge = Child::buttonWithImageNor(QStringLiteral("bt_recharge"), QStringLiteral("bt_recharge"), this,
                                                &ChargeConfirmVC::onClickCharge);
        m_btnCharge->setObjectName(QStringLiteral("btnCharge"));
    }
    return m_btnCharge;
}

int ChargeConfirmVC::numberOfSectionsInTableView(TableView *)
{
    return 2;
}

int ChargeConfirmVC::numberOfRowsInSection(TableView *, int section)
{
    // Section 0 has a row for each entry of titles in cellForRowAtIndexPath, and that array is
    // indexed by row without a check, so the two must grow together. Section 1 has a row per
    // channel.
    return section == 0 ? 3 : 2;
}

TableViewCell *ChargeConfirmVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    if (indexPath.section == 0) {
        auto *cell = static_cast<ChargeTextCell *>(tableView->dequeueReusableCell(ChargeTextCell::reuseId()));
        const auto user = UserAction::instance().userLoginInfo();
        static const QString titles[] = {QStringLiteral("车牌号码"), QStringLiteral("手机号码"),
                                         QStringLiteral("充值金额")};
        cell->lbTitle()->setText(titles[indexPath.row]);
        cell->lbTitle()->adjustSize();
        // With no user logged in, the plate and mobile rows stay blank. The amount is a whole
        // number of yuan, so the decimals are fixed text: 50 shows as "50.00元".
        const QString value = indexPath.row == 0 ? (user ? user->car_no : QString())
                              : indexPath.row == 1 ? (user ? user->mobile : QString())
                                                   : QStringLiteral("%1.00元").arg(m_chargeSum);
        cell->lbValue()->setText(value);
        cell->lbValue()->adjustSize();
        return cell;
    }
    auto *cell = static_cast<ChargeMethodCell *>(tableView->dequeueReusableCell(ChargeMethodCell::reuseId()));
    // Reused cells may have shown the other channel, so icon, name and tick are all set anew each
    // time.
    const bool wechat = indexPath.row == kWechat;
    cell->ivIcon()->setImage(imageNamed(wechat ? QStringLiteral("icon_wx") : QStringLiteral("icon_zf")));
    cell->lbTitle()->setText(wechat ? QStringLiteral("微信支付") : QStringLiteral("支付宝支付"));
    cell->lbTitle()->adjustSize();
    cell->updateWithChecked(currSelectedIndex == indexPath.row);
    return cell;
}

QString ChargeConfirmVC::titleForHeaderInSection(TableView *, int section)
{
    return section == 0 ? QString() : QStringLiteral("选择支付方式");
}

qreal ChargeConfirmVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return 44;
}

qreal ChargeConfirmVC::heightForHeaderInSection(TableView *, int section)
{
    return section == 0 ? 10 : 20;
}

qreal ChargeConfirmVC::heightForFooterInSection(TableView *, int)
{
    return 20;
}

// A tap in the first section is only deselected. In the second, the row number itself becomes the
// choice, which is why the row order must match kWechat and kAlipay. The full reload redraws both
// rows, taking the tick off the old one as it puts it on the new.
void ChargeConfirmVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 1)
        return;
    currSelectedIndex = indexPath.row;
    tableView->reloadData();
}

} // namespace vantro
