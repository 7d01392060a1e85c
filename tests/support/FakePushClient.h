#pragma once

#include "platform/PushClient.h"

#include <QList>

namespace vantro::test {

// The push client for tests: no connection, the registration identifier set by the test.
// It records what the shell asked of it and keeps the shell's events for the test to run.
class FakePushClient : public PushClient {
public:
    QString registrationID() const override { return m_registrationID; }

    void registerForRemoteNotificationTypes(int types) override { registeredTypes = types; }
    void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                         bool apsForProduction, const QString &advertisingIdentifier) override
    {
        setup = {true, launchOptions, appKey, channel, apsForProduction, advertisingIdentifier};
    }
    void registerDeviceToken(const QByteArray &deviceToken) override { this->deviceToken = deviceToken; }
    void handleRemoteNotification(const QVariantMap &payload) override { handledPayloads << payload; }
    void clearAllLocalNotifications() override { ++clearCount; }
    void setRemoteNotificationHandler(RemoteNotificationHandler handler) override
    {
        remoteNotificationHandler = std::move(handler);
    }
    void setDeviceTokenHandler(DeviceTokenHandler handler) override { deviceTokenHandler = std::move(handler); }

    void setRegistrationID(const QString &id) { m_registrationID = id; }

    struct Setup {
        bool done = false;
        QVariantMap launchOptions;
        QString appKey, channel;
        bool apsForProduction = false;
        QString advertisingIdentifier;
    };
    int registeredTypes = -1;
    Setup setup;
    QByteArray deviceToken;
    QList<QVariantMap> handledPayloads;
    int clearCount = 0;
    RemoteNotificationHandler remoteNotificationHandler;
    DeviceTokenHandler deviceTokenHandler;

private:
    QString m_registrationID;
};

} // namespace vantro::test
