#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace vantro {

// The Alipay payment client. Main thread only.
//
// A result is a dictionary: "resultStatus" (a number or its decimal text; 9000
// means paid), and where the client has them "memo" (why, in words) and "result"
// (the payment's details, a text).
class AlipayClient {
public:
    using ResultCallback = std::function<void(const QVariantMap &resultDic)>;

    virtual ~AlipayClient() = default;

    // Hands an order text, already signed by the service, to the Alipay app, which
    // returns to the application through fromScheme. The result comes back either
    // through that return URL (see processOrderWithPaymentResult) or, where the
    // app could not return to us, through the callback, once.
    virtual void payOrder(const QString &orderStr, const QString &fromScheme, ResultCallback callback) = 0;

    // Reads the result out of a URL with which the Alipay app returned and reports
    // it to the callback, once; a URL that carries no Alipay result reports nothing.
    virtual void processOrderWithPaymentResult(const QUrl &resultUrl, ResultCallback callback) = 0;
};

} // namespace vantro
