#pragma once

#include "platform/AlipayClient.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

namespace vantro {

// The Alipay client on this machine: it hands the order to the stand-in Alipay app
// (a POST of "order" and "scheme" to /payapp/alipay, see "Payment returns" in the
// README), which answers with the URL it opens to return. That URL reaches the
// shell through the application's open-URL event; without a shell to take it, or
// when the app cannot be reached, the result goes to the pay callback instead.
class LinuxAlipayClient : public QObject, public AlipayClient {
    Q_OBJECT
public:
    // The source application named in the open-URL event.
    static inline const QString kSourceApplication = QStringLiteral("com.alipay.iphoneclient");

    explicit LinuxAlipayClient(QObject *parent = nullptr);

    void payOrder(const QString &orderStr, const QString &fromScheme, ResultCallback callback) override;
    void processOrderWithPaymentResult(const QUrl &resultUrl, ResultCallback callback) override;

private:
    void payAppAnswered(QNetworkReply *reply, const QString &fromScheme, const ResultCallback &callback);

    QNetworkAccessManager *m_network;
};

} // namespace vantro
