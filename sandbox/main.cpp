// vantro-sandbox: the stand-in peers of the app on this machine, on one loopback port.

#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

#ifndef VANTRO_SANDBOX_PORT
#define VANTRO_SANDBOX_PORT 18480
#endif

int main()
{
    // Wait for Ctrl-C or a termination in this thread alone: the server's threads,
    // made after this, inherit the blocked signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sandbox::StandIn standIn;
    sandbox::SampleService service;
    service.install(standIn);
    // Further peers mount their prefixes here, before the server starts.

    if (!standIn.start("127.0.0.1", VANTRO_SANDBOX_PORT)) {
        std::fprintf(stderr, "vantro-sandbox: cannot listen on 127.0.0.1:%d\n", VANTRO_SANDBOX_PORT);
        return 1;
    }
    std::printf("vantro-sandbox listening on %s (service at %s)\n", qPrintable(standIn.baseUrl()),
                qPrintable(standIn.serviceUrl()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    standIn.stop();
    return 0;
}
