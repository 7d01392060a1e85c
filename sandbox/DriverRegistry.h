#pragma once

#include "sandbox/Wallets.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>

namespace sandbox {

// The drivers the stand-in service knows, each with his password and kept record
// (the driver fields that login answers), and the sessions that logins opened. It
// starts with the sample drivers. Thread-safe: the server's threads call it.
class DriverRegistry {
public:
    DriverRegistry();

    // Whether the mobile number is a driver's whose password this is. As long for
    // every guess, so that where a password differs tells nothing.
    bool passwordMatches(const QString &mobile, const QString &password) const;

    // The driver's record as login answers it, without the reply's envelope and
    // token; empty for an unknown mobile number.
    QJsonObject recordOf(const QString &mobile) const;
    // Lays the members over the driver's record; false for an unknown mobile number.
    bool update(const QString &mobile, const QJsonObject &fields);

    // Sets a known driver's password; false for an unknown mobile number.
    bool setPassword(const QString &mobile, const QString &password);
    // Moves a driver, his record and his sessions to a free number; false when the old
    // number is unknown or the new one taken.
    bool changeMobile(const QString &oldMobile, const QString &newMobile);
    bool isRegistered(const QString &mobile) const;

    // A new driver with his password and record; false when the number is taken.
    bool addNew(const QString &mobile, const QString &password, const QJsonObject &record);

    // A new session for a known driver: its token, 32 hex digits.
    QString openSession(const QString &mobile);
    // The mobile number whose session the token is; empty if none.
    QString mobileOfToken(const QString &token) const;

    // The drivers' accounts.
    Wallets &wallets() { return m_wallets; }
    const Wallets &wallets() const { return m_wallets; }

private:
    struct Driver {
        QString password;
        QJsonObject record;
    };

    void add(const QString &mobile, const QString &password, QJsonObject record);

    mutable std::mutex m_mutex;
    std::map<QString, Driver> m_drivers;     // by mobile
    std::map<QString, QString> m_sessions;   // mobile by token
    Wallets m_wallets;
};

} // namespace sandbox
