#pragma once

#include "platform/AppState.h"
#include "platform/WechatClient.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <variant>

namespace vantro {

// The URLs with which the payment apps return to the application (see "Payment
// returns" in the README): the program's scheme, the host "safepay" (Alipay) or
// "pay" (WeChat), and the result in the query, percent-encoded as UTF-8.
//
//     com.kelmar.vantro://safepay/?resultStatus=9000&memo=...&result=...
//     com.kelmar.vantro://pay/?errCode=0&errStr=...          a pay response
//     com.kelmar.vantro://pay/?resp=auth&errCode=0           a response of another kind
//     com.kelmar.vantro://pay/?req=launch                    WeChat launched the application
class PaymentReturnUrl {
public:
    static inline const QString kAlipayHost = QStringLiteral("safepay");
    static inline const QString kWechatHost = QStringLiteral("pay");

    // The Alipay result that the URL carries: the query's "resultStatus", "memo" and
    // "result" as texts, each only where present. Nothing for a URL of another
    // scheme or host.
    static std::optional<QVariantMap> alipayResult(const QUrl &url);
    static QUrl alipayUrl(const QVariantMap &resultDic, const QString &scheme = kAppUrlScheme);

    using WechatMessage = std::variant<WechatClient::Req, WechatClient::Resp>;
    // What a WeChat return URL carries; nothing for a URL of another scheme or host,
    // or one with neither a request nor an error code.
    static std::optional<WechatMessage> wechatMessage(const QUrl &url);
    // Hands the message to the receiver's onReq or onResp; nothing without a receiver.
    static void deliver(const WechatMessage &message, WechatClient::Receiver *receiver);
    static QUrl wechatUrl(const WechatClient::Resp &resp, const QString &scheme = kAppUrlScheme);
    static QUrl wechatUrl(const WechatClient::Req &req, const QString &scheme = kAppUrlScheme);
};

} // namespace vantro
