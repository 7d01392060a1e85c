/*
 * Receives requests and responses from the WeChat client, showing an alert for a launch and
 * calling a stored callback for a payment. Other types are ignored. The callbacks stay stored
 * after a call, so each further pay response reaches them until they are replaced or reset.
 */
#include "wallet/WechatPayutil.h"

#include "platform/AppSettings.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/ui/AlertController.h"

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
    if (resp.errCode == 0) {
        consoleNote(QStringLiteral("支付成功－PaySuccess，retcode = %1").arg(resp.errCode));
        // Called through a copy, so that the callback may itself set a new pair.
        if (const Callback succeed = m_succeedCallback)
            succeed(QStringLiteral("支付成功"), std::nullopt);
        return;
    }
    // An absent error text is printed as "(null)" in the console only; the failure callback still
    // receives it as absent.
    consoleNote(QStringLiteral("错误，retcode = %1, retstr = %2")
                    .arg(resp.errCode)
                    .arg(resp.errStr.value_or(QStringLiteral("(null)"))));
    if (const Callback failed = m_failedCallback)
        failed(QStringLiteral("支付失败"), resp.errStr);
}

void WechatPayutil::reset()
{
    m_succeedCallback = {};
    m_failedCallback = {};
}

} // namespace vantro
