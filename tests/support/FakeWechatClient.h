#pragma once

#include "platform/WechatClient.h"
#include "support/PayAppReturn.h"

#include <QList>
#include <QPair>

#include <vector>

namespace vantro::test {

// The WeChat client for tests. It records every call; the test answers a pay request
// by a return URL through the application's open-URL event (as WeChat would) or
// straight to a receiver, at once or after a delay on the platform's clock, and can
// send a return URL that no request asked for. A script answers each pay request
// by itself. Return URLs are read as the real client reads them; until registerApp
// none is accepted.
class FakeWechatClient : public WechatClient {
public:
    static inline const QString kSourceApplication = QStringLiteral("com.tencent.xin");

    struct Script {
        bool answer = false;
        Resp resp;
        int delayMs = 0;
    };
    struct HandledUrl {
        QUrl url;
        Receiver *receiver;
        bool answer;
    };

    bool registerApp(const QString &appid, const QString &appdesc) override;
    bool sendReq(const PayReq &req) override;
    bool handleOpenURL(const QUrl &url, Receiver *receiver) override;
    bool isWXAppInstalled() const override { return installed; }

    // Returns to the application with a response or a request, as WeChat does;
    // answers what the open-URL event answered (false when delayed).
    bool answerByReturnUrl(const Resp &resp, int delayMs = 0);
    bool sendRequestUrl(const Req &req, int delayMs = 0);
    bool sendReturnUrl(const QUrl &url, int delayMs = 0);
    // Hands a response straight to a receiver.
    void answerReceiver(Receiver *receiver, const Resp &resp, int delayMs = 0);

    bool installed = true;
    Script script;
    QList<QPair<QString, QString>> registrations;   // app identifier, description
    std::vector<PayReq> sentRequests;                // every sendReq, sent or not
    std::vector<HandledUrl> handledUrls;

private:
    PayAppReturn m_return{kSourceApplication};   // delayed answers die with the fake
};

} // namespace vantro::test
