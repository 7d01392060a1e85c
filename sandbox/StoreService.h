#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <string>

namespace sandbox {

class StandIn;

// The stand-in application store: its lookup service answers, for the app's
// identifier, a JSON text like {"resultCount":1,"results":[{"version":"1.0.0",...}]}
// and {"resultCount":0,"results":[]} for any other; the app's page is a small
// HTML page. Thread-safe: tests change it while the server runs.
//
//     GET <prefix>lookup?id=<id>
//     GET <prefix>us/app/id<id>?ls=1&mt=8
class StoreService {
public:
    StoreService();

    // Adds the routes under prefix ("/store/") on the stand-in, before it starts.
    void mount(StandIn &standIn, const std::string &prefix = "/store/");

    // The version the store offers (default "1.0.0").
    void setVersion(const QString &version);
    QString version() const;
    // The app's identifier; empty (the default) answers every identifier.
    void setAppId(const QString &appId);
    // While silent, lookups get no answer until the stand-in stops.
    void setSilent(bool silent);

    // The lookup's answer for an identifier.
    QByteArray lookupText(const QString &appId) const;

private:
    struct State {
        mutable std::mutex mutex;
        QString version = QStringLiteral("1.0.0");
        QString appId;
        bool silent = false;
    };
    std::shared_ptr<State> m_state;     // shared with the routes, which may outlive us
};

} // namespace sandbox
