#pragma once

#include "sandbox/StandIn.h"

#include <QJsonObject>

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The stand-in payment apps (see "Payment returns" in the README). The app's
// client POSTs an order; the app "pays" with the outcome set here and answers, as
// text, the URL it opens to return to the application:
//
//     POST <prefix>alipay   order, scheme
//         -> <scheme>://safepay/?resultStatus=9000&memo=&result=
//     POST <prefix>wechat   appid, partnerid, prepayid, noncestr, timestamp, package, sign, scheme
//         -> <scheme>://pay/?errCode=0
//
// Thread-safe: tests change the outcomes while the server runs.
class PayApp {
public:
    static constexpr const char *kAlipay = "alipay";
    static constexpr const char *kWechat = "wechat";

    struct AlipayOutcome {
        QString resultStatus = QStringLiteral("9000");
        std::optional<QString> memo = QStringLiteral("");
        std::optional<QString> result = QStringLiteral("");
    };
    struct WechatOutcome {
        int errCode = 0;
        std::optional<QString> errStr;
    };
    // Told of each order that was paid (outcome 9000 or 0): the app ("alipay" or
    // "wechat") and the order as it came in.
    using PaidListener = std::function<void(const QString &app, const RecordedRequest &order)>;

    PayApp();

    // Adds the routes under prefix ("/payapp/") on the stand-in, before it starts,
    // and the admin path that sets an app's outcome from this machine:
    //     POST /admin/pay   {"app": "alipay"|"wechat", "outcome": "pay"|"cancel"|"fail"}
    void mount(StandIn &standIn, const std::string &prefix = "/payapp/");

    // The outcome an admin word stands for: pay 9000 / 0, cancel 6001 "用户中途取消" /
    // -2 "用户取消", fail 4000 / -1; false for another word or app.
    bool setOutcome(const QString &app, const QString &outcome);

    void setAlipayOutcome(AlipayOutcome outcome);
    void setWechatOutcome(WechatOutcome outcome);
    void setPaidListener(PaidListener listener);

    // The URLs the apps return with.
    static QByteArray alipayReturn(const QString &scheme, const AlipayOutcome &outcome);
    static QByteArray wechatReturn(const QString &scheme, const WechatOutcome &outcome);

private:
    struct State {
        mutable std::mutex mutex;
        AlipayOutcome alipay;
        WechatOutcome wechat;
        PaidListener paid;
    };
    static bool applyOutcome(State &state, const QString &app, const QString &outcome);

    std::shared_ptr<State> m_state;     // shared with the routes
};

} // namespace sandbox
