/*
 * Decides by a URL's scheme whether it counts as openable, and keeps a record of those opened. The
 * schemes are stored trimmed, in lower case and without duplicates, and canOpen relies on that
 * when it compares. open goes through canOpen first, so a refused URL is neither recorded nor
 * noted.
 */
#include "platform/linux/LinuxUrlOpener.h"

#include "platform/Console.h"

#include <QDesktopServices>
#include <QSettings>

namespace vantro {

static const QString kSchemesKey = QStringLiteral("UrlOpener/installedSchemes");

QStringList LinuxUrlOpener::defaultSchemes()
{
    return {QStringLiteral("tel"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList LinuxUrlOpener::schemesFromSettings()
{
    const QSettings settings;
    // Only an absent key gives the defaults; a key that is present but empty leaves no scheme
    // installed.
    if (!settings.contains(kSchemesKey))
        return defaultSchemes();
    const QVariant value = settings.value(kSchemesKey);
    // "tel,http" reads as a list, a single "tel" as a text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    return value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

LinuxUrlOpener::LinuxUrlOpener(QStringList installedSchemes)
{
    setInstalledSchemes(installedSchemes);
}

void LinuxUrlOpener::setInstalledSchemes(const QStringList &schemes)
{
    m_schemes.clear();
    for (const QString &scheme : schemes) {
        // " HTTP" and "http" both become "http" and are stored once.
        const QString s = scheme.trimmed().toLower();
        if (!s.isEmpty() && !m_schemes.contains(s))
            m_schemes << s;
    }
}

bool LinuxUrlOpener::canOpen(const QUrl &url) const
{
    return url.isValid() && !url.scheme().isEmpty() && m_schemes.contains(url.scheme().toLower());
}

bool LinuxUrlOpener::open(const QUrl &url)
{
    if (!canOpen(url))
        return false;
    m_opened << url;
    consoleNote(QStringLiteral("opened %1").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    // A URL with another accepted scheme, such as tel, is recorded and noted but handed to no
    // program, and the method still returns true.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
    return true;
}

} // namespace vantro
