/*
 * Turns the text of an environment variable into the choice of a position source. parse starts
 * from the default settings and tries the empty text, "system", an NMEA file and a coordinate pair
 * in that order. It changes the settings only after a form has passed its checks, so each failure
 * leaves the default fixed position intact and adds a console note.
 */
#include "platform/linux/LinuxPositionSettings.h"

#include "platform/Console.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace vantro {

LinuxPositionSettings LinuxPositionSettings::fromEnvironment()
{
    return parse(qEnvironmentVariable(environmentVariable));
}

namespace {

// Every digit the setting had, so that the note names the very position in use.
QString positionText(const Coordinate &position)
{
    // The shortest text that reads back as the same double. The usual six digits would turn
    // 34.746612 into 34.7466.
    return QString::number(position.latitude, 'g', QLocale::FloatingPointShortest) + QLatin1Char(',') +
           QString::number(position.longitude, 'g', QLocale::FloatingPointShortest);
}

void noteFallback(const QString &problem)
{
    consoleNote(QStringLiteral("%1: %2; using the fixed position %3")
                    .arg(QLatin1String(LinuxPositionSettings::environmentVariable), problem,
                         positionText(LinuxPositionSettings::defaultPosition)));
}

} // namespace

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
    // A bare "nmea:" is 5 characters long and names no file, so it falls through to the note at
    // the end.
    if (value.startsWith(QLatin1String("nmea:")) && value.size() > 5) {
        // Said now, on start, rather than once the first position is wanted.
        const QString path = value.mid(5);
        // Opened only to test that it can be read. It closes when this block is left, and the path
        // is what gets passed on.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            noteFallback(QStringLiteral("cannot read %1 (%2)").arg(path, file.errorString()));
            return settings;
        }
        settings.source = Source::Nmea;
        settings.nmeaFile = path;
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
    noteFallback(QStringLiteral("\"%1\" is not understood (expected \"latitude,longitude\" in degrees, "
                                "\"nmea:FILE\" or \"system\")")
                     .arg(value));
    return settings;
}

} // namespace vantro
