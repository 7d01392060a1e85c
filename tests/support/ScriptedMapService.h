#pragma once

#include "sandbox/MapService.h"
#include "sandbox/StandIn.h"

#include <functional>
#include <mutex>

namespace vantro::test {

// The stand-in map service on a loopback server of its own, answering from its table
// of places and routes unless a test scripts the answers; the server's thread asks
// for the script, hence the lock.
class ScriptedMapService {
public:
    using Script = std::function<sandbox::Reply(const sandbox::RecordedRequest &)>;

    // Starts the server and points the map service setting at it.
    bool start();
    void stop();

    // An empty script gives the table's answers again.
    void script(Script fn);
    sandbox::Reply tableAnswer(const sandbox::RecordedRequest &request) const { return m_service.answer(request); }

    sandbox::StandIn &standIn() { return m_standIn; }
    const sandbox::StandIn &standIn() const { return m_standIn; }

private:
    sandbox::StandIn m_standIn;
    sandbox::MapService m_service;
    std::mutex m_mutex;
    Script m_script;
};

} // namespace vantro::test
