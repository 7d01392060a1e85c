#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vantro {

// On this machine no phone or navigation app is installed: "can open" answers from
// a list of installed schemes (the setting "UrlOpener/installedSchemes", by default
// tel, http and https). Opening records the URL and hands http(s) to the desktop's browser.
class LinuxUrlOpener : public UrlOpener {
public:
    static QStringList defaultSchemes();
    static QStringList schemesFromSettings();

    explicit LinuxUrlOpener(QStringList installedSchemes = schemesFromSettings());

    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;

    void setInstalledSchemes(const QStringList &schemes);
    QStringList installedSchemes() const { return m_schemes; }
    // Every URL that was opened, oldest first.
    QList<QUrl> opened() const { return m_opened; }

private:
    QStringList m_schemes;      // lower case
    QList<QUrl> m_opened;
};

} // namespace vantro
