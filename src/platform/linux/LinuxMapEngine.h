#pragma once

#include "platform/MapEngine.h"

#include <QPointer>

namespace vantro {

class LinuxMapClient;

// Records the access key with its client (the searches send it) and reports the
// network state: connected when the map service's host is reachable.
class LinuxMapEngine : public MapEngine {
    Q_OBJECT

public:
    explicit LinuxMapEngine(LinuxMapClient *client, QObject *parent = nullptr);

    bool start(const QString &accessKey) override;

private:
    int networkState() const;

    QPointer<LinuxMapClient> m_client;
};

} // namespace vantro
