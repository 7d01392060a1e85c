#pragma once

#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace sandbox {

class StandIn;
struct RecordedRequest;
struct Reply;

// The carpool service as a person uses it on this machine: it keeps what the app
// told it and answers each path it knows. Thread-safe: the server's threads call it.
class SampleService {
public:
    // Answers the service's paths on the stand-in from now on.
    void install(StandIn &standIn);

    // The push registration identifier last reported for a mobile number.
    QString pushRegistrationOf(const QString &mobile) const;

    // The mobile number of the driver whom a login gave this token; empty if none did.
    QString mobileOfToken(const QString &token) const;

    // The record of a known driver as the login answers it, without the reply's
    // envelope and token; empty for an unknown mobile number.
    static QJsonObject driverRecord(const QString &mobile);

    // The service's answer to a token it does not know.
    static Reply sessionExpired();

    // The position (latitude, longitude) last reported by a mobile number's driver.
    std::optional<std::pair<double, double>> lastPositionOf(const QString &mobile) const;

private:
    Reply login(const RecordedRequest &request);
    Reply setEqNo(const RecordedRequest &request);
    Reply repLoc(const RecordedRequest &request);

    mutable std::mutex m_mutex;
    std::map<QString, QString> m_pushRegistrations;     // by mobile
    std::map<QString, QString> m_sessions;              // mobile by token
    std::map<QString, std::pair<double, double>> m_positions;   // by mobile
};

} // namespace sandbox
