#pragma once

#include "platform/AlipayClient.h"
#include "support/PayAppReturn.h"

#include <QList>

#include <vector>

namespace vantro::test {

// The Alipay client for tests. It records every call; the test answers a payment by
// its callback or by a return URL through the application's open-URL event (as the
// app would), at once or after a delay on the platform's clock, and can send a
// return URL that no payment asked for. A script answers each payment by itself.
// Return URLs are read as the real client reads them.
class FakeAlipayClient : public AlipayClient {
public:
    static inline const QString kSourceApplication = QStringLiteral("com.alipay.iphoneclient");

    enum class AnswerBy { Nothing, Callback, ReturnUrl };
    struct Script {
        AnswerBy by = AnswerBy::Nothing;
        QVariantMap resultDic;
        int delayMs = 0;
    };
    struct PayCall {
        QString orderStr;
        QString fromScheme;
        ResultCallback callback;
    };

    void payOrder(const QString &orderStr, const QString &fromScheme, ResultCallback callback) override;
    void processOrderWithPaymentResult(const QUrl &resultUrl, ResultCallback callback) override;

    // Answers a payment (the latest by default) through its callback.
    void answerByCallback(const QVariantMap &resultDic, int delayMs = 0, int call = -1);
    // Returns to the application with the result, as the Alipay app does after a
    // payment; answers what the open-URL event answered (false when delayed).
    bool answerByReturnUrl(const QVariantMap &resultDic, int delayMs = 0);
    // Any URL through the open-URL event, asked for or not.
    bool sendReturnUrl(const QUrl &url, int delayMs = 0);

    Script script;                      // how each new payment is answered
    std::vector<PayCall> payCalls;      // every payment, oldest first
    QList<QUrl> processedUrls;          // every URL handed to processOrderWithPaymentResult

private:
    PayAppReturn m_return{kSourceApplication};   // delayed answers die with the fake
};

} // namespace vantro::test
