// vantro-sandbox: the stand-in peers of the app on this machine, on one loopback port:
// the host and port of the build's ServerBaseURL, so that the program finds them.

#include "sandbox/BookingCommand.h"
#include "sandbox/BookingService.h"
#include "sandbox/MapService.h"
#include "sandbox/PayApp.h"
#include "sandbox/PayCommand.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "sandbox/StoreService.h"
#include "sandbox/TicketCommand.h"
#include "sandbox/HelpService.h"
#include "sandbox/AdviceService.h"
#include "sandbox/TileService.h"

#include <QGuiApplication>
#include "sandbox/RegistrationService.h"
#include "sandbox/VetCommand.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string_view>
#include <vector>

#ifndef VANTRO_STANDIN_HOST
#define VANTRO_STANDIN_HOST "127.0.0.1"
#endif
#ifndef VANTRO_STANDIN_PORT
#define VANTRO_STANDIN_PORT 18480
#endif
#ifndef VANTRO_WECHAT_APP_ID
#define VANTRO_WECHAT_APP_ID ""
#endif
#ifndef VANTRO_MAP_ACCESS_KEY
#define VANTRO_MAP_ACCESS_KEY ""
#endif

static void printUsage(std::FILE *to)
{
    std::fprintf(to,
                 "usage:\n"
                 "  vantro-sandbox [--store-version X.Y.Z]   serve the stand-in service, push service, map service,\n"
                 "                                           app store and payment apps on %s:%d until Ctrl-C;\n"
                 "                                           the app store offers version X.Y.Z (default 1.0.0)\n"
                 "  vantro-sandbox push KIND [JSON]          send a push to the running stand-in;\n"
                 "                                           KIND: offer, cancel, note or relogin;\n"
                 "                                           JSON: an object laid over the notification's \"from\"\n"
                 "  vantro-sandbox book [JSON]               make a booking (push offer's sample, a new bkId)\n"
                 "                                           and offer it to every driver on duty;\n"
                 "                                           JSON: an object laid over the booking\n"
                 "  vantro-sandbox cancel BKID               cancel a booking and tell its drivers\n"
                 "  vantro-sandbox take BKID                 give a booking to another driver\n"
                 "  vantro-sandbox ticket BKID FILE.png      print a booking's ride ticket and write its\n"
                 "                                           QR code to FILE.png\n"
                 "  vantro-sandbox vet MOBILE                vet a registered driver from his next login\n"
                 "  vantro-sandbox pay APP OUTCOME           how the stand-in payment app answers from now on;\n"
                 "                                           APP: alipay or wechat; OUTCOME: pay, cancel or fail\n"
                 "  vantro-sandbox --help                    print this text (also -h)\n",
                 VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT);
}

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        printUsage(stdout);
        return 0;
    }
    if (!args.empty() && args.front() == "push")
        return sandbox::PushCommand::run({args.begin() + 1, args.end()}, VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT,
                                         std::cout, std::cerr);
    if (!args.empty() && sandbox::BookingCommand::isCommand(args.front()))
        return sandbox::BookingCommand::run(args, VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT, std::cout, std::cerr);

    if (!args.empty() && sandbox::PayCommand::isCommand(args.front()))
        return sandbox::PayCommand::run(args, VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT, std::cout, std::cerr);

    if (!args.empty() && sandbox::TicketCommand::isCommand(args.front()))
        return sandbox::TicketCommand::run(args, VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT, std::cout, std::cerr);

    if (!args.empty() && sandbox::VetCommand::isCommand(args.front()))
        return sandbox::VetCommand::run(args, VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT, std::cout, std::cerr);

    QString storeVersion;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--store-version" && i + 1 < args.size()) {
            storeVersion = QString::fromStdString(args[++i]);
        } else {
            std::fprintf(stderr, "vantro-sandbox: %s '%s'\n",
                         args[i] == "--store-version" ? "a version must follow" : "unknown command or option",
                         args[i].c_str());
            printUsage(stderr);
            return 2;
        }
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
    sandbox::BookingService bookings(service, push);
    bookings.install(standIn);
    sandbox::StoreService store;
    if (!storeVersion.isEmpty())
        store.setVersion(storeVersion);
    store.mount(standIn);
    sandbox::PayApp payApps;
    payApps.mount(standIn);
    service.drivers().wallets().setWechatAppId(QString::fromUtf8(VANTRO_WECHAT_APP_ID));
    payApps.setPaidListener([&service](const QString &app, const sandbox::RecordedRequest &order) {
        service.drivers().wallets().paid(app, order);
    });
    sandbox::MapService map;
    map.setAccessKey(QString::fromUtf8(VANTRO_MAP_ACCESS_KEY));     // the app's own key, when the build has one
    map.mount(standIn);
    sandbox::HelpService help;
    help.install(standIn);
    sandbox::AdviceService advice(service, std::cout);
    advice.install(standIn);
    // The tiles' place names need fonts, and fonts an application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication fonts(argc, argv);
    sandbox::TileService::mount(standIn);
    sandbox::RegistrationService registration(service);
    registration.install(standIn);

    if (!standIn.start(VANTRO_STANDIN_HOST, VANTRO_STANDIN_PORT)) {
        std::fprintf(stderr, "vantro-sandbox: %s\n", qPrintable(standIn.startError()));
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
