#pragma once

#include <functional>

namespace vantro {

class AppDelegate;

// The one way the program starts, shared by the program, the screenshot tool and the
// benchmarks, so that they cannot drift apart: the load-time hooks, the application
// object, the settings check, this machine's services, the system font, the WeChat
// registration, the delegate's launch, then the run, and the orderly end.
class ProgramLaunch {
public:
    // Before the application object exists (environment variables of a tool's own run).
    std::function<void()> beforeApplication;
    // Once the platform is in place, before the delegate's launch.
    std::function<void()> beforeLaunch;
    // The run once launched; by default the event loop. Its result is the exit status.
    std::function<int(AppDelegate &)> run;

    // The exit status: the run's, or 2 when the build's settings cannot be used.
    int operator()(int argc, char **argv) const;
};

} // namespace vantro
