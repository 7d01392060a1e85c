#include "sandbox/PayApp.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QUrl>

namespace sandbox {

namespace {

const QString kDefaultScheme = QStringLiteral("com.kelmar.vantro");

QByteArray pair(const char *name, const QString &value)
{
    return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
}

QString schemeOf(const RecordedRequest &request)
{
    const QString scheme = request.field(QStringLiteral("scheme"));
    return scheme.isEmpty() ? kDefaultScheme : scheme;
}

Reply text(const QByteArray &body, int status = 200)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "text/plain; charset=utf-8";
    return reply;
}

bool fromThisMachine(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

void answerAdmin(httplib::Response &response, int status, const QJsonObject &body)
{
    response.status = status;
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

} // namespace

PayApp::PayApp() : m_state(std::make_shared<State>())
{
}

// An unset optional leaves its parameter out, while an empty one is sent as "memo=". The default
// outcome gives "resultStatus=9000&memo=&result=".
QByteArray PayApp::alipayReturn(const QString &scheme, const AlipayOutcome &outcome)
{
    // The characters +, - and . are legal in a URL scheme, so they are kept from being
    // percent-encoded.
    QByteArray url = QUrl::toPercentEncoding(scheme, "+-.") + "://safepay/?" + pair("resultStatus", outcome.resultStatus);
    if (outcome.memo)
        url += '&' + pair("memo", *outcome.memo);
    if (outcome.result)
        url += '&' + pair("result", *outcome.result);
    return url;
}

QByteArray PayApp::wechatReturn(const QString &scheme, const WechatOutcome &outcome)
{
    QByteArray url = QUrl::toPercentEncoding(scheme, "+-.") + "://pay/?" + pair("errCode", QString::number(outcome.errCode));
    if (outcome.errStr)
        url += '&' + pair("errStr", *outcome.errStr);
    return url;
}

void PayApp::mount(StandIn &standIn, const std::string &prefix)
{
    const QString alipayPath = QString::fromStdString(prefix) + QLatin1String(kAlipay);
    const QString wechatPath = QString::fromStdString(prefix) + QLatin1String(kWechat);
    standIn.mount(prefix, [state = m_state, alipayPath, wechatPath](const RecordedRequest &request) {
        if (request.method != QLatin1String("POST"))
            return text("only POST", 405);
        std::unique_lock<std::mutex> lock(state->mutex);
        const PaidListener paid = state->paid;
        if (request.path == alipayPath) {
            const AlipayOutcome outcome = state->alipay;
            lock.unlock();
            if (paid && outcome.resultStatus == QLatin1String("9000"))
                paid(QLatin1String(kAlipay), request);
            return text(alipayReturn(schemeOf(request), outcome));
        }
        if (request.path == wechatPath) {
            const WechatOutcome outcome = state->wechat;
            lock.unlock();
            if (paid && outcome.errCode == 0)
                paid(QLatin1String(kWechat), request);
            return text(wechatReturn(schemeOf(request), outcome));
        }
        return text("no such app", 404);
    });
    // The stand-in checks the run's secret on every admin path before this runs.
    standIn.server().Post("/admin/pay", [state = m_state](const httplib::Request &request, httplib::Response &response) {
        if (!fromThisMachine(request.remote_addr))
            return answerAdmin(response, 403, {{QStringLiteral("error"), QStringLiteral("from this machine only")}});
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        const QString app = body.value(QStringLiteral("app")).toString();
        const QString outcome = body.value(QStringLiteral("outcome")).toString();
        if (!applyOutcome(*state, app, outcome))
            return answerAdmin(response, 400, {{QStringLiteral("error"), QStringLiteral("app: alipay or wechat; outcome: pay, cancel or fail")}});
        answerAdmin(response, 200, {{QStringLiteral("app"), app}, {QStringLiteral("outcome"), outcome}});
    });
}

bool PayApp::setOutcome(const QString &app, const QString &outcome)
{
    return applyOutcome(*m_state, app, outcome);
}

bool PayApp::applyOutcome(State &state, const QString &app, const QString &outcome)
{
    const bool pay = outcome == QLatin1String("pay");
    const bool cancel = outcome == QLatin1String("cancel");
    if (!pay && !cancel && outcome != QLatin1String("fail"))
        return false;
    if (app == QLatin1String(kAlipay)) {
        AlipayOutcome set;
        if (cancel)
            set = {QStringLiteral("6001"), QStringLiteral("用户中途取消"), QStringLiteral("")};
        else if (!pay)
            set = {QStringLiteral("4000"), QStringLiteral("订单支付失败"), QStringLiteral("")};
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.alipay = std::move(set);
        return true;
    }
    if (app == QLatin1String(kWechat)) {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.wechat = pay ? WechatOutcome{} : cancel ? WechatOutcome{-2, QStringLiteral("用户取消")} : WechatOutcome{-1, std::nullopt};
        return true;
    }
    return false;
}

void PayApp::setAlipayOutcome(AlipayOutcome outcome)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->alipay = std::move(outcome);
}

void PayApp::setWechatOutcome(WechatOutcome outcome)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->wechat = std::move(outcome);
}

void PayApp::setPaidListener(PaidListener listener)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->paid = std::move(listener);
}

} // namespace sandbox
