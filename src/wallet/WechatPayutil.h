#pragma once

#include "platform/WechatClient.h"

#include <QString>

#include <functional>
#include <optional>

namespace vantro {

class OMWeixinPayOrder;

// The WeChat Pay channel of a top-up: as the WeChat client's receiver it turns a pay
// response into one call of the pending success or failure callback, and answers
// WeChat's launch request with a platform alert. One instance for the run.
// "Payutil" (not "PayUtil") is the system's own name, kept on purpose.
class WechatPayutil : public WechatClient::Receiver {
public:
    // The message and a detail; the detail is absent on success.
    using Callback = std::function<void(const QString &message, const std::optional<QString> &detail)>;

    static WechatPayutil &sharedUtil();

    // Registers the application with the WeChat client under the WechatAppId
    // setting, so that the client accepts its return URLs. Call once at start,
    // after the platform is filled and before the launch.
    static void registerAtLoad();

    // Sets the pending pair (replacing one still pending), then sends the pay request
    // built from the order, its time stamp cut to the low 32 bits. A request the
    // client could not send fails at once with "支付失败" and no detail.
    void payWith(const OMWeixinPayOrder &order, Callback onOK, Callback onFail);

    // The pair that the next response goes to; each replaces the one held before.
    void setSucceedCallback(Callback callback) { m_succeedCallback = std::move(callback); }
    void setFailedCallback(Callback callback) { m_failedCallback = std::move(callback); }

    void onReq(const WechatClient::Req &req) override;
    // One result per payment: the first response takes the pair away.
    void onResp(const WechatClient::Resp &resp) override;

    // Tests only: drops the pending pair.
    void reset();

private:
    WechatPayutil() = default;

    Callback m_succeedCallback;
    Callback m_failedCallback;
};

} // namespace vantro
