#pragma once

#include <QString>

#include <functional>

namespace vantro {

// The login kept on the device after a successful login: the mobile number
// ("Username") and the auto-login flag ("AutoLogin") in the preferences, the
// password in the credential store. The login screen shows it and writes it; the
// home screen's silent login reads it.
class SavedLogin {
public:
    struct Entry {
        QString mobile;
        QString password;
        bool autoLogin = false;

        // Enough for a silent login.
        bool isUsable() const { return autoLogin && !mobile.isEmpty() && !password.isEmpty(); }
    };

    static QString mobile();
    static QString password();

    // After a successful login: the number and the flag written through at once.
    static void save(const QString &mobile, const QString &password);

    // After a forced logout: no silent login any more, and the password goes; the
    // number stays.
    static void forget();

    // After the service set a new password for a number: a saved password whose saved
    // number is that one takes it; with none saved (a logout emptied it) none is written.
    static void passwordChanged(const QString &mobile, const QString &password);

    // After the service moved the account to a new number: a saved number equal to the
    // old one becomes the new one.
    static void mobileChanged(const QString &oldMobile, const QString &newMobile);

    // The whole entry for the silent login, handed to done on the main thread.
    static void read(std::function<void(const Entry &entry)> done);
};

} // namespace vantro
