#pragma once

#include <QString>
#include <QStringList>

namespace vantro {

class MediaBackend;

// Loads the media module the first time its backend is asked for, so that Qt Multimedia
// and the libraries it pulls in cost nothing until a camera or a sound is used. The
// module is looked for beside the executable, then in the build's library folder.
class MediaModule {
public:
    static constexpr char kFileName[] = "libvantro_media.so";

    // The program's module, from the usual places.
    static MediaModule &shared();

    explicit MediaModule(QStringList candidates);

    // The backend; nullptr when the module cannot be loaded (said once on the console).
    MediaBackend *backend();

private:
    QStringList m_candidates;
    bool m_tried = false;
    MediaBackend *m_backend = nullptr;
};

} // namespace vantro
