/*
 * Keeps one position module for the program and gets the backend through its exported function;
 * backend() calls that function each time, while the search for the library happens only once.
 */
#include "platform/linux/PositionModule.h"

#include "platform/linux/PositionBackend.h"

#include <utility>

namespace vantro {

PositionModule &PositionModule::shared()
{
    static PositionModule module(LoadableModule::usualPlaces(QLatin1String(kFileName)));
    return module;
}

PositionModule::PositionModule(QStringList candidates)
    : m_module(std::move(candidates), kPositionBackendEntry,
               QStringLiteral("no position is reported: the position module could not be loaded:"))
{
}

PositionBackend *PositionModule::backend()
{
    const auto entry = reinterpret_cast<PositionBackendEntry>(m_module.entry());
    return entry ? entry() : nullptr;
}

} // namespace vantro
