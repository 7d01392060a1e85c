#pragma once

// Header only: the screen makers of every file of vantro-shot share the one stand-in.
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

namespace vantro::shot {

// The sample service and its bookings on a stand-in in this process.
struct SampleStandIn {
    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService push;
    sandbox::BookingService bookings{sample, push};

    // The one of this process, started on first use.
    static SampleStandIn &running()
    {
        static SampleStandIn one;
        if (!one.standIn.isRunning()) {
            one.sample.install(one.standIn);
            one.bookings.install(one.standIn);
            one.standIn.start();
        }
        return one;
    }
};

} // namespace vantro::shot
