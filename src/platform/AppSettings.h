#pragma once

#include <QString>

namespace vantro {

// The build's settings, read through one accessor. Tests may change the current
// values (shorter timeouts, the in-process stand-in's address) and restore them.
struct AppSettings {
    QString ServerBaseURL;
    QString ServerImageBaseURL;
    QString PushServiceURL;
    QString MapServiceURL;
    QString AppStoreURL;
    QString PushAppKey;
    QString MapAccessKey;
    QString MapTileURL;                 // "{z}/{x}/{y}" template of the base map; empty: none
    QString WechatAppId;
    QString AppStoreId;
    QString ServicePhoneNumber;
    QString ServiceQQNumber;
    QString AppVersion;

    int requestTimeoutMs = 20000;       // every service request, from the send to the last byte
    qint64 maxReplyBytes = 16 * 1024 * 1024;    // a larger service reply is a failure
    int positionTimeoutMs = 10000;      // a one-shot position that never arrives
    int storeLookupTimeoutMs = 5000;    // the store version check

    static AppSettings &current();
    static AppSettings fromBuild();
    static void reset();                // back to the build's values

    // Empty when usable; otherwise why not. Secrets travel to the service, the push
    // service and the map service, so plain http is only accepted for loopback hosts.
    QString validate() const;
};

} // namespace vantro
