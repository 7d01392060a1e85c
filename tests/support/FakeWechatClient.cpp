#include "support/FakeWechatClient.h"

#include "platform/AppState.h"
#include "platform/Clock.h"
#include "platform/PaymentReturnUrl.h"
#include "platform/Platform.h"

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
    if (script.answer)
        answerByReturnUrl(script.resp, script.delayMs);
    return true;
}

bool FakeWechatClient::handleOpenURL(const QUrl &url, Receiver *receiver)
{
    const auto message = registrations.isEmpty() ? std::nullopt : PaymentReturnUrl::wechatMessage(url);
    handledUrls.push_back({url, receiver, bool(message)});
    if (!message)
        return false;
    if (receiver) {
        if (const auto *req = std::get_if<Req>(&*message))
            receiver->onReq(*req);
        else
            receiver->onResp(std::get<Resp>(*message));
    }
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
    const auto open = [url] {
        const std::shared_ptr<AppState> app = Platform::get().appState;
        return app && app->openUrl(url, kSourceApplication);
    };
    if (delayMs <= 0)
        return open();
    later(delayMs, open);
    return false;
}

void FakeWechatClient::answerReceiver(Receiver *receiver, const Resp &resp, int delayMs)
{
    later(delayMs, [receiver, resp] {
        if (receiver)
            receiver->onResp(resp);
    });
}

void FakeWechatClient::later(int delayMs, std::function<void()> fn)
{
    const std::shared_ptr<Clock> clock = Platform::get().clock;
    if (delayMs <= 0 || !clock) {
        fn();
        return;
    }
    clock->singleShot(delayMs, &m_context, std::move(fn));
}

} // namespace vantro::test
