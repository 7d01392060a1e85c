#pragma once

#include "platform/WechatClient.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

namespace vantro {

// The WeChat client on this machine: it hands a pay request to the stand-in WeChat
// app (a POST of the request's fields to /payapp/wechat, see "Payment returns" in
// the README), which answers with the URL it opens to return; that URL reaches the
// shell through the application's open-URL event. An app that cannot be reached
// returns nothing, as a phone without WeChat would.
class LinuxWechatClient : public QObject, public WechatClient {
    Q_OBJECT
public:
    // The source application named in the open-URL event.
    static inline const QString kSourceApplication = QStringLiteral("com.tencent.xin");

    explicit LinuxWechatClient(bool installed = true, QObject *parent = nullptr);

    bool registerApp(const QString &appid, const QString &appdesc) override;
    bool sendReq(const PayReq &req) override;
    bool handleOpenURL(const QUrl &url, Receiver *receiver) override;
    bool isWXAppInstalled() const override { return m_installed; }

    bool isRegistered() const { return m_registered; }
    QString appId() const { return m_appId; }

private:
    void payAppAnswered(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    bool m_installed;
    bool m_registered = false;
    QString m_appId;
};

} // namespace vantro
