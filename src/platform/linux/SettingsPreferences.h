#pragma once

#include "platform/Preferences.h"

#include <QSettings>

namespace vantro {

// The preferences in QSettings' native format under the XDG config folder, named
// after the application's organisation and name. sync() writes to disk at once.
class SettingsPreferences : public Preferences {
public:
    SettingsPreferences();
    SettingsPreferences(const QString &organization, const QString &application);

    QVariant value(const QString &key, const QVariant &fallback = {}) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    void sync() override;

    QString fileName() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};

} // namespace vantro
