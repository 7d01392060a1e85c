#include "platform/linux/LinuxPositionSettings.h"

#include "platform/Console.h"

#include <QStringList>

#include <cmath>

namespace vantro {

LinuxPositionSettings LinuxPositionSettings::fromEnvironment()
{
    return parse(qEnvironmentVariable(environmentVariable));
}

LinuxPositionSettings LinuxPositionSettings::parse(const QString &text)
{
    LinuxPositionSettings settings;
    const QString value = text.trimmed();
    if (value.isEmpty())
        return settings;
    if (value == QLatin1String("system")) {
        settings.source = Source::System;
        return settings;
    }
    if (value.startsWith(QLatin1String("nmea:")) && value.size() > 5) {
        settings.source = Source::Nmea;
        settings.nmeaFile = value.mid(5);
        return settings;
    }
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool latOk = false;
        bool lonOk = false;
        const double latitude = parts[0].trimmed().toDouble(&latOk);
        const double longitude = parts[1].trimmed().toDouble(&lonOk);
        if (latOk && lonOk && std::abs(latitude) <= 90.0 && std::abs(longitude) <= 180.0) {
            settings.fixedPosition = {latitude, longitude};
            return settings;
        }
    }
    consoleNote(QStringLiteral("%1 not understood (%2); using the fixed position %3,%4")
                    .arg(QLatin1String(environmentVariable), value)
                    .arg(defaultPosition.latitude)
                    .arg(defaultPosition.longitude));
    return settings;
}

} // namespace vantro
