/*
 * Answers map requests on a loopback server, through the script when one is set and from the table
 * otherwise.
 */
#include "support/ScriptedMapService.h"

#include "platform/AppSettings.h"

namespace vantro::test {

bool ScriptedMapService::start()
{
    m_standIn.mount("/map/", [this](const sandbox::RecordedRequest &request) {
        Script scripted;
        {
            // Only the copy is made under the lock, so a running script may itself call script()
            // without a deadlock.
            const std::lock_guard<std::mutex> lock(m_mutex);
            scripted = m_script;
        }
        return scripted ? scripted(request) : m_service.answer(request);
    });
    if (!m_standIn.start())
        return false;
    AppSettings::current().MapServiceURL = m_standIn.baseUrl() + QStringLiteral("map/");
    return true;
}

void ScriptedMapService::stop()
{
    m_standIn.stop();
}

void ScriptedMapService::script(Script fn)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_script = std::move(fn);
}

} // namespace vantro::test
