#include "session/SavedLogin.h"

#include "platform/CredentialStore.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"

namespace vantro {

namespace {

const QString kUsernameKey = QStringLiteral("Username");
const QString kAutoLoginKey = QStringLiteral("AutoLogin");

} // namespace

QString SavedLogin::mobile()
{
    return Platform::get().preferences->value(kUsernameKey).toString();
}

QString SavedLogin::password()
{
    return Platform::get().credentials->password();
}

void SavedLogin::save(const QString &mobile, const QString &password)
{
    Preferences &prefs = *Platform::get().preferences;
    prefs.setValue(kUsernameKey, mobile);
    prefs.setValue(kAutoLoginKey, true);
    prefs.sync();
    Platform::get().credentials->setPassword(password);
}

void SavedLogin::forget()
{
    Preferences &prefs = *Platform::get().preferences;
    prefs.setValue(kAutoLoginKey, false);
    prefs.sync();
    Platform::get().credentials->removePassword();
}

void SavedLogin::passwordChanged(const QString &mobile, const QString &password)
{
    // The saved password is known once the store's read at launch has ended.
    Platform::get().credentials->whenLoaded([mobile, password] {
        if (mobile.isEmpty() || SavedLogin::mobile() != mobile || SavedLogin::password().isEmpty())
            return;
        Platform::get().credentials->setPassword(password);
    });
}

void SavedLogin::mobileChanged(const QString &oldMobile, const QString &newMobile)
{
    if (oldMobile.isEmpty() || mobile() != oldMobile)
        return;
    Preferences &prefs = *Platform::get().preferences;
    prefs.setValue(kUsernameKey, newMobile);
    prefs.sync();
}

void SavedLogin::read(std::function<void(const Entry &entry)> done)
{
    // The credential store reads its entry in the background from launch: this read
    // waits for it (within its bound), or a silent login at start-up would find no password.
    Platform::get().credentials->whenLoaded([done = std::move(done)] {
        Entry entry;
        entry.mobile = mobile();
        entry.password = password();
        entry.autoLogin = Platform::get().preferences->value(kAutoLoginKey).toBool();
        done(entry);
    });
}

} // namespace vantro
