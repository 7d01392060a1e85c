#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace vantro {

// Posted on Platform::get().notifications, without user information, each time the
// client has connected to its service; registrationID() is set by then.
inline const QString kJPFNetworkDidLoginNotification = QStringLiteral("kJPFNetworkDidLoginNotification");

// The push service's client. Main thread only.
//
// The shell installs its two events before setupWithOption(); the client then runs
// them as the phone would: the device-token event once, after remote notifications
// were asked for and the client has first connected, and the remote-notification
// event for each notification that arrives (the form with the completion callback).
class PushClient {
public:
    // Types of remote notification, combined as a bit mask.
    enum NotificationType : int { Badge = 1, Sound = 2, Alert = 4 };
    // What a remote-notification event reports to its completion callback.
    enum FetchResult : int { NewData = 0, NoData = 1, Failed = 2 };

    using FetchCompletion = std::function<void(int fetchResult)>;
    using RemoteNotificationHandler = std::function<void(const QVariantMap &payload, FetchCompletion completion)>;
    using DeviceTokenHandler = std::function<void(const QByteArray &deviceToken)>;

    virtual ~PushClient() = default;

    // Empty until the client has connected to its service once; then kept across
    // reconnections and runs.
    virtual QString registrationID() const = 0;

    // Asks for remote notifications of the given types (NotificationType bits); no categories.
    virtual void registerForRemoteNotificationTypes(int types) = 0;
    // Starts the client: it connects to its service and stays connected.
    virtual void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                                 bool apsForProduction, const QString &advertisingIdentifier = {}) = 0;
    // The device token that the shell's device-token event received.
    virtual void registerDeviceToken(const QByteArray &deviceToken) = 0;
    // A payload that the shell's remote-notification event received.
    virtual void handleRemoteNotification(const QVariantMap &payload) = 0;
    virtual void clearAllLocalNotifications() = 0;

    // The shell's events; an empty handler removes it.
    virtual void setRemoteNotificationHandler(RemoteNotificationHandler handler) = 0;
    virtual void setDeviceTokenHandler(DeviceTokenHandler handler) = 0;
};

} // namespace vantro
