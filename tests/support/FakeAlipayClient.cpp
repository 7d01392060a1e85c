/*
 * Plays the payment app for tests: it stores each payment with its callback and answers by script
 * or on request. Both ways of answering go through m_return, which handles the delay.
 */
#include "support/FakeAlipayClient.h"

#include "platform/PaymentReturnUrl.h"

namespace vantro::test {

void FakeAlipayClient::payOrder(const QString &orderStr, const QString &fromScheme, ResultCallback callback)
{
    // Stored before the script runs, because answerByCallback() looks the payment up in this list.
    payCalls.push_back({orderStr, fromScheme, std::move(callback)});
    switch (script.by) {
    case AnswerBy::Nothing:
        break;
    case AnswerBy::Callback:
        answerByCallback(script.resultDic, script.delayMs);
        break;
    case AnswerBy::ReturnUrl:
        answerByReturnUrl(script.resultDic, script.delayMs);
        break;
    }
}

void FakeAlipayClient::processOrderWithPaymentResult(const QUrl &resultUrl, ResultCallback callback)
{
    processedUrls << resultUrl;
    // A URL that yields no result is still recorded above, but the callback is not run.
    const auto result = PaymentReturnUrl::alipayResult(resultUrl);
    if (result && callback)
        callback(*result);
}

void FakeAlipayClient::answerByCallback(const QVariantMap &resultDic, int delayMs, int call)
{
    if (payCalls.empty())
        return;
    // With three payments, -1 gives index 2 and 0 gives the oldest; an index past the end is
    // ignored.
    const size_t index = call < 0 ? payCalls.size() - 1 : size_t(call);
    if (index >= payCalls.size())
        return;
    // A copy, since payCalls may grow and move its entries before a delayed answer runs.
    const ResultCallback callback = payCalls[index].callback;
    m_return.later(delayMs, [callback, resultDic] {
        if (callback)
            callback(resultDic);
    });
}

bool FakeAlipayClient::answerByReturnUrl(const QVariantMap &resultDic, int delayMs)
{
    return sendReturnUrl(PaymentReturnUrl::alipayUrl(resultDic), delayMs);
}

bool FakeAlipayClient::sendReturnUrl(const QUrl &url, int delayMs)
{
    return m_return.openUrl(url, delayMs);
}

} // namespace vantro::test
