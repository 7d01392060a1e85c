/*
 * Holds one loadable module for the whole program and, when asked for the backend, calls the
 * function the module exports, or gives nullptr when that function could not be found.
 */
#include "platform/linux/MediaModule.h"

#include "platform/linux/MediaBackend.h"

#include <utility>

namespace vantro {

MediaModule &MediaModule::shared()
{
    static MediaModule module(LoadableModule::usualPlaces(QLatin1String(kFileName)));
    return module;
}

MediaModule::MediaModule(QStringList candidates)
    : m_module(std::move(candidates), kMediaBackendEntry,
               QStringLiteral("no camera and no sounds: the media module could not be loaded:"))
{
}

MediaBackend *MediaModule::backend()
{
    const auto entry = reinterpret_cast<MediaBackendEntry>(m_module.entry());
    return entry ? entry() : nullptr;
}

} // namespace vantro
