#pragma once

#include "sandbox/AccountService.h"
#include "sandbox/DriverRegistry.h"
#include "sandbox/SmsCodes.h"

#include <QJsonObject>
#include <QString>

#include <iostream>

#include <functional>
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
    QJsonObject driverRecord(const QString &mobile) const;

    // Every driver's password, kept record and sessions.
    DriverRegistry &drivers() { return m_drivers; }
    const DriverRegistry &drivers() const { return m_drivers; }

    // The SMS codes sent to numbers, registered or not; printed on standard output.
    SmsCodes &smsCodes() { return m_smsCodes; }
    // Passwords, numbers and the vetting profile of the drivers.
    AccountService &account() { return m_account; }

    // The service's answer to a token it does not know.
    static Reply sessionExpired();
    // Answers a path that acts for a logged-in driver: the handler gets the mobile number
    // of the request's session; a token of no session gets the answer above.
    using DriverHandler = std::function<Reply(const RecordedRequest &, const QString &mobile)>;
    static void handleDriverPath(StandIn &standIn, const DriverRegistry &drivers, const char *path,
                                 DriverHandler handler);

    // The position (latitude, longitude) last reported by a mobile number's driver.
    std::optional<std::pair<double, double>> lastPositionOf(const QString &mobile) const;

private:
    Reply login(const RecordedRequest &request);
    Reply setEqNo(const RecordedRequest &request);
    Reply repLoc(const RecordedRequest &request);
    // The driver's order-taking settings, for the driver whose session the token is.
    Reply upLine(const RecordedRequest &request, const QString &mobile);
    Reply updateDriverInf(const RecordedRequest &request, const QString &mobile);
    // The password change of a logged-in driver: no old password, the session says who.
    Reply changePwd(const RecordedRequest &request, const QString &mobile);

    DriverRegistry m_drivers;
    SmsCodes m_smsCodes{std::cout};
    AccountService m_account{m_drivers, m_smsCodes};
    mutable std::mutex m_mutex;
    std::map<QString, QString> m_pushRegistrations;     // by mobile
    std::map<QString, std::pair<double, double>> m_positions;   // by mobile
};

} // namespace sandbox
