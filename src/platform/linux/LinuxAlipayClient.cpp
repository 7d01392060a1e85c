/*
 * Posts an order to the payment app, reads the reply's body as the return URL and delivers the
 * payment result by one of two routes. A URL that the application takes through openUrl() ends the
 * matter there, and the pay callback is not run. A failed exchange, or a URL nobody takes, goes to
 * the callback.
 */
#include "platform/linux/LinuxAlipayClient.h"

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

namespace {

// What the Alipay app reports when it could not be reached.
QVariantMap unreachable()
{
    return {{QStringLiteral("resultStatus"), 6002}, {QStringLiteral("memo"), QStringLiteral("网络连接出错")}};
}

} // namespace

LinuxAlipayClient::LinuxAlipayClient(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // The order goes to the payment app's address alone.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void LinuxAlipayClient::payOrder(const QString &orderStr, const QString &fromScheme, ResultCallback callback)
{
    QNetworkRequest request(PayAppAddress::of(QStringLiteral("alipay")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // An app that stays silent this long ends the request with an error, which payAppAnswered()
    // reports as unreachable.
    request.setTransferTimeout(AppSettings::current().requestTimeoutMs);
    const QByteArray body =
        FormEncoding::encode({{QStringLiteral("order"), orderStr}, {QStringLiteral("scheme"), fromScheme}});
    QNetworkReply *reply = m_network->post(request, body);
    // With this object as the context, the answer is dropped when the client is destroyed first.
    connect(reply, &QNetworkReply::finished, this, [this, reply, fromScheme, callback = std::move(callback)] {
        reply->deleteLater();
        payAppAnswered(reply, fromScheme, callback);
    });
}

void LinuxAlipayClient::payAppAnswered(QNetworkReply *reply, const QString &fromScheme, const ResultCallback &callback)
{
    const QUrl url(QString::fromUtf8(reply->readAll()).trimmed());
    const auto result = PaymentReturnUrl::alipayResult(url);
    // QUrl keeps schemes in lower case, so a fromScheme of "Vantro" has to be lowered to match
    // "vantro:".
    if (reply->error() != QNetworkReply::NoError || !result || url.scheme() != fromScheme.toLower()) {
        consoleNote(QStringLiteral("Alipay app not reached: %1").arg(reply->errorString()));
        if (callback)
            callback(unreachable());
        return;
    }
    // Running the callback as well would report the same payment twice.
    if (Platform::get().appState->openUrl(url, kSourceApplication))
        return;
    if (callback)
        callback(*result);
}

void LinuxAlipayClient::processOrderWithPaymentResult(const QUrl &resultUrl, ResultCallback callback)
{
    // A URL that holds no Alipay result is ignored, and the callback is not run.
    const auto result = PaymentReturnUrl::alipayResult(resultUrl);
    if (result && callback)
        callback(*result);
}

} // namespace vantro
