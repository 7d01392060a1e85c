/*
 * Stores the access key in the client and reports whether the map service's host can be reached.
 */
#include "platform/linux/LinuxMapEngine.h"

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"
#include "platform/linux/LinuxMapClient.h"

#include <QUrl>

namespace vantro {

LinuxMapEngine::LinuxMapEngine(LinuxMapClient *client, QObject *parent) : MapEngine(parent), m_client(client) {}

bool LinuxMapEngine::start(const QString &accessKey)
{
    // The client may be destroyed before the engine; the QPointer is then null.
    if (m_client)
        m_client->setAccessKey(accessKey);
    // As on the phone, the state comes later, never from inside start().
    QMetaObject::invokeMethod(this, [this] { Q_EMIT networkStateChanged(networkState()); }, Qt::QueuedConnection);
    // An empty key is still recorded and the state still reported; only the return value tells.
    // The state is worked out when the queued call runs.
    return !accessKey.isEmpty();
}

int LinuxMapEngine::networkState() const
{
    const QUrl host(AppSettings::current().MapServiceURL);
    if (Platform::get().reachability->isReachable(host))
        return NetworkConnected;
    return NetworkUnreachable;
}

} // namespace vantro
