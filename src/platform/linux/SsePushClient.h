#pragma once

#include "platform/PushClient.h"
#include "platform/linux/PushEventParser.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace vantro {

// The push client on this machine: it talks to the push service at the setting
// PushServiceURL (see "Push channel" in the README). It registers for an
// identifier, keeps one event stream open on which each remote notification
// arrives, and reconnects with a growing delay when the stream drops.
class SsePushClient : public QObject, public PushClient {
    Q_OBJECT
public:
    // Reconnection delays: the first retry comes soon, each further one waits twice
    // as long, up to the longest; a successful connection starts over.
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLongestRetryMs = 60000;
    // The service writes a comment at least this often; a stream silent for longer
    // than kStreamIdleTimeoutMs is taken for dead.
    static constexpr int kStreamIdleTimeoutMs = 45000;
    // Where the registration identifier is kept across runs.
    static inline const QString kRegistrationIdKey = QStringLiteral("PushRegistrationID");

    explicit SsePushClient(QObject *parent = nullptr);
    ~SsePushClient() override;

    QString registrationID() const override;
    void registerForRemoteNotificationTypes(int types) override;
    void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                         bool apsForProduction, const QString &advertisingIdentifier = {}) override;
    void registerDeviceToken(const QByteArray &deviceToken) override;
    void handleRemoteNotification(const QVariantMap &payload) override;
    void clearAllLocalNotifications() override;
    void setRemoteNotificationHandler(RemoteNotificationHandler handler) override;
    void setDeviceTokenHandler(DeviceTokenHandler handler) override;

    // True while the event stream is open.
    bool isConnected() const { return m_connected; }

private:
    void connectToService();
    void sendRegistration();
    void registrationFinished(QNetworkReply *reply, const QByteArray &sentDeviceToken);
    void bindDeviceTokenWhenDue();
    void openStream();
    void closeStream();
    void streamMetaDataChanged();
    void streamReadyRead();
    void streamFinished();
    void streamConnected();
    void scheduleReconnect();
    void deliver(const PushEventParser::Event &event);
    void issueDeviceTokenWhenDue();
    void adoptRegistrationID(const QString &id);
    QUrl serviceUrl(const QString &path) const;

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_registration;
    QPointer<QNetworkReply> m_stream;
    PushEventParser m_parser;

    RemoteNotificationHandler m_remoteNotificationHandler;
    DeviceTokenHandler m_deviceTokenHandler;

    QString m_appKey;
    QString m_channel;
    bool m_production = false;
    bool m_started = false;

    QString m_registrationID;
    bool m_needsRegistration = false;   // the service no longer knows our identifier
    QByteArray m_deviceToken;           // as the shell handed it back
    bool m_deviceTokenBound = false;    // the service has the current token

    bool m_remoteNotificationsRequested = false;
    QByteArray m_issuedDeviceToken;     // issued once per run, after the first connection
    bool m_connectedOnce = false;
    bool m_connected = false;
    bool m_reconnectPending = false;
    int m_retryDelayMs = kFirstRetryMs;
};

} // namespace vantro
