#pragma once

#include <QString>

#include <string>

namespace sandbox {
class StandIn;
}

namespace vantro::test {

// A route that sends every request on to another host, for tests of what a client
// does with a redirect:
//     <prefix><status>/<host>:<port>/<rest>   answers   <status>, Location: http://<host>:<port>/<rest>
// with the query kept.
class RedirectRoute {
public:
    // The host that stands for another one.
    static constexpr const char *otherHost = "127.0.0.2";
    static constexpr const char *prefix = "/moved/";

    // Adds the route to the stand-in, before it starts.
    static void mount(sandbox::StandIn &from);
    // A base address on `from` whose every request is redirected with the status to
    // the same path under `toPath` ("push/") on `to`.
    static QString via(const sandbox::StandIn &from, int status, const sandbox::StandIn &to, const QString &toPath);
    // Starts `to` on the other host; false (the test skips) when this machine cannot bind it.
    static bool startOtherHost(sandbox::StandIn &to);
};

} // namespace vantro::test
