/*
 * Sends a WeChat Pay request and hands its outcome to the callbacks given with it. payWith stores
 * the pair and sends; onResp later takes the pair out and calls the one that fits the error code.
 * That pair is the only state and carries no order number, so it serves one payment at a time.
 */
#include "wallet/WechatPayutil.h"

#include "platform/AppSettings.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/ui/AlertController.h"
#include "wallet/OMWeixinPayOrder.h"

#include <utility>

namespace vantro {

WechatPayutil &WechatPayutil::sharedUtil()
{
    static WechatPayutil util;
    return util;
}

void WechatPayutil::registerAtLoad()
{
    Platform::get().wechat->registerApp(AppSettings::current().WechatAppId, QStringLiteral("iOS"));
}

void WechatPayutil::payWith(const OMWeixinPayOrder &order, Callback onOK, Callback onFail)
{
    // Stored before sending, so that the pair is in place whenever the response comes.
    m_succeedCallback = std::move(onOK);
    m_failedCallback = std::move(onFail);
    WechatClient::PayReq req;
    req.openID = order.appid;
    req.partnerId = order.partnerid;
    req.prepayId = order.prepayid;
    req.nonceStr = order.noncestr;
    // Values from 0 to 4294967295 pass unchanged; 4294967296 would become 0.
    req.timeStamp = static_cast<std::uint32_t>(static_cast<quint64>(order.timestamp) & 0xffffffffu);
    req.package = order.package;
    req.sign = order.sign;
    if (Platform::get().wechat->sendReq(req))
        return;
    // No answer will ever come back for it: say so now rather than leave the driver waiting.
    m_succeedCallback = {};
    // The callback leaves the member before it runs, so a new payment started inside it keeps its
    // own pair.
    if (const Callback failed = std::exchange(m_failedCallback, {}))
        failed(QStringLiteral("支付失败"), std::nullopt);
}

void WechatPayutil::onReq(const WechatClient::Req &req)
{
    if (req.type != WechatClient::Req::Type::LaunchFromWechat)
        return;
    AlertController::showAlert(QStringLiteral("从微信启动"), QStringLiteral("这是从微信启动的消息"),
                               {QStringLiteral("OK")});
}

void WechatPayutil::onResp(const WechatClient::Resp &resp)
{
    if (resp.type != WechatClient::Resp::Type::Pay)
        return;
    // Both leave the members before either runs: a callback may start the next payment, and a
    // repeated response finds nothing to call.
    const Callback succeed = std::exchange(m_succeedCallback, {});
    const Callback failed = std::exchange(m_failedCallback, {});
    if (resp.errCode == 0) {
        consoleNote(QStringLiteral("支付成功－PaySuccess，retcode = %1").arg(resp.errCode));
        if (succeed)
            succeed(QStringLiteral("支付成功"), std::nullopt);
        return;
    }
    // The error text is filled in last, so a "%1" inside it is not replaced by a later argument.
    consoleNote(QStringLiteral("错误，retcode = %1, retstr = %2")
                    .arg(resp.errCode)
                    .arg(resp.errStr.value_or(QStringLiteral("(null)"))));
    if (failed)
        failed(QStringLiteral("支付失败"), resp.errStr);
}

void WechatPayutil::reset()
{
    m_succeedCallback = {};
    m_failedCallback = {};
}

} // namespace vantro
