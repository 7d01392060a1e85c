#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace vantro {

// The WeChat client, used for WeChat Pay only. Main thread only.
class WechatClient {
public:
    // A pay request, every field as the service signed it.
    struct PayReq {
        QString openID;             // the app identifier
        QString partnerId;
        QString prepayId;
        QString nonceStr;
        std::uint32_t timeStamp = 0;    // seconds
        QString package;
        QString sign;
    };

    // What WeChat sends back after a request of ours.
    struct Resp {
        enum class Type { Pay, Other };
        Type type = Type::Pay;
        int errCode = 0;                    // 0: done
        std::optional<QString> errStr;      // absent where WeChat gave none
    };

    // What WeChat asks of the application on its own.
    struct Req {
        enum class Type { LaunchFromWechat, Other };
        Type type = Type::Other;
    };

    // Takes what a return URL carries; handleOpenURL runs one of the two.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void onReq(const Req &req) = 0;
        virtual void onResp(const Resp &resp) = 0;
    };

    virtual ~WechatClient() = default;

    // Registers the application under its WeChat app identifier (with a short
    // description of the application); until then no return URL is accepted and no
    // request sent. Answers true once registered.
    virtual bool registerApp(const QString &appid, const QString &appdesc) = 0;

    // Hands a pay request to WeChat; false when it could not be sent (WeChat missing,
    // the application not registered). The answer comes back as a return URL.
    virtual bool sendReq(const PayReq &req) = 0;

    // Reads a URL with which WeChat returned and hands what it carries to the
    // receiver before answering; false (and the receiver told nothing) when the
    // URL is not one of WeChat's or the application is not registered.
    virtual bool handleOpenURL(const QUrl &url, Receiver *receiver) = 0;

    virtual bool isWXAppInstalled() const = 0;
};

} // namespace vantro
