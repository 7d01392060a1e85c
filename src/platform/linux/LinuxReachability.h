#pragma once

#include "platform/Reachability.h"

#include <QNetworkInformation>

class QString;

namespace vantro {

// A loopback host is always reachable. Any other host is reachable unless the
// system's network information definitely says the machine is offline; without a
// backend, or while it does not know, the answer is yes.
class LinuxReachability : public Reachability {
public:
    bool isReachable(const QUrl &host) const override;

    static bool isLoopbackHost(const QString &host);
    // The rule itself; hasBackend false means no network information at all.
    static bool decide(const QUrl &host, bool hasBackend, QNetworkInformation::Reachability state);

private:
    mutable bool m_loadTried = false;
};

} // namespace vantro
