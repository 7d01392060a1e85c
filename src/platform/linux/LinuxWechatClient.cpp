/*
 * Posts a pay request as a form and opens the URL that comes back as the answer. registerApp() has
 * to come first: until then sendReq() and handleOpenURL() return false. sendReq() returns while
 * the POST is still under way, and payAppAnswered() takes the reply later. The URL then goes out
 * through the application's open-URL event, and handleOpenURL() parses it and delivers the message
 * to the receiver.
 */
#include "platform/linux/LinuxWechatClient.h"

#include "platform/AppSettings.h"
#include "platform/FormEncoding.h"
#include "platform/AppState.h"
#include "platform/Console.h"
#include "platform/PaymentReturnUrl.h"
#include "platform/Platform.h"
#include "platform/linux/PayAppAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vantro {

LinuxWechatClient::LinuxWechatClient(bool installed, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_installed(installed)
{
    // The order goes to the payment app's address alone.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

bool LinuxWechatClient::registerApp(const QString &appid, const QString &appdesc)
{
    Q_UNUSED(appdesc)
    m_appId = appid;
    m_registered = true;
    return true;
}

bool LinuxWechatClient::sendReq(const PayReq &req)
{
    if (!m_installed || !m_registered)
        return false;
    QNetworkRequest request(PayAppAddress::of(QStringLiteral("wechat")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(AppSettings::current().requestTimeoutMs);
    const QByteArray body = FormEncoding::encode({
        {QStringLiteral("appid"), req.openID},
        {QStringLiteral("partnerid"), req.partnerId},
        {QStringLiteral("prepayid"), req.prepayId},
        {QStringLiteral("noncestr"), req.nonceStr},
        {QStringLiteral("timestamp"), QString::number(req.timeStamp)},
        {QStringLiteral("package"), req.package},
        {QStringLiteral("sign"), req.sign},
        {QStringLiteral("scheme"), kAppUrlScheme},
    });
    QNetworkReply *reply = m_network->post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater() waits for the event loop, so the reply can still be read in
        // payAppAnswered().
        reply->deleteLater();
        payAppAnswered(reply);
    });
    // True means only that the request was sent; a later failure shows as a console note, and no
    // URL is opened.
    return true;
}

void LinuxWechatClient::payAppAnswered(QNetworkReply *reply)
{
    const QUrl url(QString::fromUtf8(reply->readAll()).trimmed());
    // A redirect is not followed and need not count as a network error, so the body must also
    // parse as a WeChat return before anything is opened.
    if (reply->error() != QNetworkReply::NoError || !PaymentReturnUrl::wechatMessage(url)) {
        consoleNote(QStringLiteral("WeChat app not reached: %1").arg(reply->errorString()));
        return;
    }
    Platform::get().appState->openUrl(url, kSourceApplication);
}

bool LinuxWechatClient::handleOpenURL(const QUrl &url, Receiver *receiver)
{
    if (!m_registered)
        return false;
    const auto message = PaymentReturnUrl::wechatMessage(url);
    if (!message)
        return false;
    PaymentReturnUrl::deliver(*message, receiver);
    return true;
}

} // namespace vantro
