#pragma once

#include "driver_centre/DriverCentreTest.h"
#include "sandbox/StandIn.h"

#include <atomic>
#include <chrono>

namespace vantro::test {

// The account screens' tests against scripted replies of the stand-in that a test
// may hold back: the request arrives and is recorded, its answer waits until the
// test lets it go.
class HeldRepliesTest : public DriverCentreTest {
protected:
    void TearDown() override
    {
        held = false;
        DriverCentreTest::TearDown();
    }

    // Answers the path with the reply, or, while held, once it is let go.
    void script(const QString &path, sandbox::Reply reply)
    {
        service().handle(path, [this, reply](const sandbox::RecordedRequest &) {
            while (held && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return reply;
        });
    }

    std::atomic<bool> held{false};
};

} // namespace vantro::test
