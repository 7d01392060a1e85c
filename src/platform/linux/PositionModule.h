#pragma once

#include "platform/linux/LoadableModule.h"

#include <QStringList>

namespace vantro {

class PositionBackend;

// The position module, loaded the first time an NMEA log or the system's source is
// started, so that Qt Positioning costs nothing at start (the fixed position needs none).
class PositionModule {
public:
    static constexpr char kFileName[] = "libvantro_position.so";

    // The program's module, from the usual places.
    static PositionModule &shared();

    explicit PositionModule(QStringList candidates);

    // The backend; nullptr when the module cannot be loaded (said once on the console).
    PositionBackend *backend();

private:
    LoadableModule m_module;
};

} // namespace vantro
