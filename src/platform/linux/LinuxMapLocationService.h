#pragma once

#include "platform/MapLocationService.h"
#include "platform/linux/LinuxPositionSettings.h"
#include "platform/linux/PositionBackend.h"
#include "platform/linux/PositionModule.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>

class QFile;

namespace vantro {

// Position reports from the source that LinuxPositionSettings chooses. The fixed
// position is reported on the next turn of the event loop after a start and then
// at the held-report interval; an NMEA log and the system source report at their own pace.
// A source that cannot be opened reports nothing (and says so on the console). The NMEA
// log and the system source come from the position module, loaded at their first start.
class LinuxMapLocationService : public MapLocationService {
    Q_OBJECT

public:
    explicit LinuxMapLocationService(LinuxPositionSettings settings, QObject *parent = nullptr,
                                     PositionModule &module = PositionModule::shared());
    ~LinuxMapLocationService() override;

    void setAllowsBackgroundUpdates(bool allowed) override;
    void startUserLocationService() override;
    void stopUserLocationService() override;
    bool isUpdating() const override { return m_updating; }

    bool allowsBackgroundUpdates() const { return m_allowsBackgroundUpdates; }

private:
    bool ensureSource();
    std::optional<UserLocation::Location> heldPosition() const;
    void reportHeld();
    void positionUpdated(const PositionBackend::Fix &fix);

    LinuxPositionSettings m_settings;
    PositionModule &m_module;
    bool m_updating = false;
    bool m_allowsBackgroundUpdates = false;
    bool m_sourceTried = false;
    QTimer m_heldTimer;
    QFile *m_nmeaFile = nullptr;                // child
    std::unique_ptr<PositionBackend::Source> m_source;     // reads the file: goes before it
    std::optional<UserLocation::Location> m_lastFix;
    QElapsedTimer m_sinceLastFix;
};

} // namespace vantro
