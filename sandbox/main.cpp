// vantro-sandbox: the stand-in peers of the app on this machine, on one loopback port.
//
//     vantro-sandbox [--store-version X.Y.Z]     serve the service, push, store and payment apps
//     vantro-sandbox push <kind> [json]          send a push to the running stand-in

#include "sandbox/PayApp.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "sandbox/StoreService.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string_view>
#include <vector>

#ifndef VANTRO_SANDBOX_PORT
#define VANTRO_SANDBOX_PORT 18480
#endif

static int usage()
{
    std::fprintf(stderr, "usage: vantro-sandbox [--store-version X.Y.Z]\n       vantro-sandbox push %s\n",
                 sandbox::PushCommand::usage());
    return 2;
}

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "push")
        return sandbox::PushCommand::run({args.begin() + 1, args.end()}, "127.0.0.1", VANTRO_SANDBOX_PORT,
                                         std::cout, std::cerr);

    QString storeVersion;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--store-version" && i + 1 < args.size())
            storeVersion = QString::fromStdString(args[++i]);
        else
            return usage();
    }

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
    sandbox::PushService push;
    push.mount(standIn);
    sandbox::StoreService store;
    if (!storeVersion.isEmpty())
        store.setVersion(storeVersion);
    store.mount(standIn);
    sandbox::PayApp payApps;
    payApps.mount(standIn);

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
