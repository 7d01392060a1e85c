#pragma once

#include "platform/MapClient.h"
#include "platform/linux/LinuxPositionSettings.h"

#include <QString>

namespace vantro {

// The map client on this machine: positions from the simulated or the system
// source (LinuxPositionSettings), the engine's access key kept for the searches.
class LinuxMapClient : public MapClient {
    Q_OBJECT

public:
    explicit LinuxMapClient(LinuxPositionSettings settings = LinuxPositionSettings::fromEnvironment(),
                            QObject *parent = nullptr);

    std::unique_ptr<MapEngine> createEngine() override;
    std::unique_ptr<MapLocationService> createLocationService() override;
    // Over HTTP against the MapServiceURL setting, with the engine's key.
    std::unique_ptr<MapGeocoder> createGeocoder() override;
    std::unique_ptr<MapRouteSearch> createRouteSearch() override;

    // The key that the engine was last started with; empty before.
    QString accessKey() const { return m_accessKey; }
    void setAccessKey(const QString &key) { m_accessKey = key; }

    const LinuxPositionSettings &positionSettings() const { return m_positionSettings; }

private:
    LinuxPositionSettings m_positionSettings;
    QString m_accessKey;
};

} // namespace vantro
