#pragma once

#include "platform/linux/LoadableModule.h"

#include <QStringList>

namespace vantro {

class MediaBackend;

// The media module, loaded the first time its backend is asked for, so that Qt Multimedia
// and the libraries it pulls in cost nothing until a camera or a sound is used.
class MediaModule {
public:
    static constexpr char kFileName[] = "libvantro_media.so";

    // The program's module, from the usual places.
    static MediaModule &shared();

    explicit MediaModule(QStringList candidates);

    // The backend; nullptr when the module cannot be loaded (said once on the console).
    MediaBackend *backend();

private:
    LoadableModule m_module;
};

} // namespace vantro
