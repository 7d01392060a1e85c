/*
 * Passes each preference call straight to one QSettings object.
 */
#include "platform/linux/SettingsPreferences.h"

#include "platform/Console.h"

namespace vantro {

// QSettings takes its names from QCoreApplication here, so the organisation and application names
// must be set before this object is made.
SettingsPreferences::SettingsPreferences() = default;

SettingsPreferences::SettingsPreferences(const QString &organization, const QString &application)
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application)
{
}

QVariant SettingsPreferences::value(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(key, fallback);
}

void SettingsPreferences::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
}

void SettingsPreferences::remove(const QString &key)
{
    m_settings.remove(key);
}

void SettingsPreferences::sync()
{
    m_settings.sync();
    // sync() returns nothing, so a failure shows only in this note and the caller carries on.
    if (m_settings.status() != QSettings::NoError)
        consoleNote(QStringLiteral("preferences could not be written to %1").arg(m_settings.fileName()));
}

} // namespace vantro
