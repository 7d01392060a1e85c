#include "platform/linux/LinuxReachability.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace vantro {

bool LinuxReachability::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool LinuxReachability::decide(const QUrl &host, bool hasBackend, QNetworkInformation::Reachability state)
{
    if (isLoopbackHost(host.host()))
        return true;
    if (!hasBackend)
        return true;
    return state != QNetworkInformation::Reachability::Disconnected;
}

bool LinuxReachability::isReachable(const QUrl &host) const
{
    if (isLoopbackHost(host.host()))
        return true;
    if (!m_loadTried) {
        // Loaded on first use rather than at construction, so that it only
        // happens once the application object exists.
        // The default backend on Linux needs NetworkManager; where it is not
        // running, any backend that can tell reachability will do (GLib's).
        m_loadTried = true;
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    const QNetworkInformation *info = QNetworkInformation::instance();
    return decide(host, info != nullptr,
                  info ? info->reachability() : QNetworkInformation::Reachability::Unknown);
}

} // namespace vantro
