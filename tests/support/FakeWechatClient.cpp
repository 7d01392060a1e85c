/*
 * Plays the payment client by recording calls and sending answers through PayAppReturn. A scripted
 * answer to sendReq() becomes a return URL and goes out through the open-URL event; when the
 * application passes it to handleOpenURL(), it is decoded and delivered to the receiver.
 */
#include "support/FakeWechatClient.h"

#include "platform/PaymentReturnUrl.h"

namespace vantro::test {

bool FakeWechatClient::registerApp(const QString &appid, const QString &appdesc)
{
    registrations.append({appid, appdesc});
    return true;
}

bool FakeWechatClient::sendReq(const PayReq &req)
{
    sentRequests.push_back(req);
    if (!installed || registrations.isEmpty())
        return false;
    // With a delay of 0 the return URL goes out before sendReq() returns, so the caller may get
    // its response while still inside the call.
    if (script.answer)
        answerByReturnUrl(script.resp, script.delayMs);
    return true;
}

bool FakeWechatClient::handleOpenURL(const QUrl &url, Receiver *receiver)
{
    const auto message = registrations.isEmpty() ? std::nullopt : PaymentReturnUrl::wechatMessage(url);
    // Logged before delivery, so the entry is already there when the receiver runs.
    handledUrls.push_back({url, receiver, bool(message)});
    if (!message)
        return false;
    PaymentReturnUrl::deliver(*message, receiver);
    return true;
}

bool FakeWechatClient::answerByReturnUrl(const Resp &resp, int delayMs)
{
    return sendReturnUrl(PaymentReturnUrl::wechatUrl(resp), delayMs);
}

bool FakeWechatClient::sendRequestUrl(const Req &req, int delayMs)
{
    return sendReturnUrl(PaymentReturnUrl::wechatUrl(req), delayMs);
}

bool FakeWechatClient::sendReturnUrl(const QUrl &url, int delayMs)
{
    return m_return.openUrl(url, delayMs);
}

void FakeWechatClient::answerReceiver(Receiver *receiver, const Resp &resp, int delayMs)
{
    // Captured as a plain pointer: the receiver has to outlive the delay.
    m_return.later(delayMs, [receiver, resp] {
        if (receiver)
            receiver->onResp(resp);
    });
}

} // namespace vantro::test
