#pragma once

// The program as it starts (ProgramLaunch), offscreen in a throwaway home, against the
// stand-in's sample service, dispatch and push service in this process; the benchmarks
// run inside the launch once the home screen has settled. Header only: each benchmark
// binary is one source file.
#include "Measures.h"
#include "app/AppDelegate.h"
#include "app/ProgramLaunch.h"
#include "orders/MainVC.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Turns the event loop until the window and its stacks have caught up, then a little
// more for the replies of the launch's own requests.
inline void settle(vantro::Window &window, int extraMs = 300)
{
    QDeadlineTimer deadline(10000);
    while (window.isInTransition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QDeadlineTimer extra(extraMs);
    while (!extra.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    vantro::ProgressOverlay::dismiss();
    vantro::layoutIfNeeded(&window);
}

// Launches, hands the settled home screen to ready (which scripts the stand-in if it
// must and runs the benchmarks) and ends the program. Google Benchmark takes its own
// arguments out of argv first.
inline int runWithHome(int argc, char **argv, const std::function<void(sandbox::StandIn &)> &script,
                       const std::function<void(vantro::AppDelegate &, vantro::MainVC &)> &ready)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Nothing of this user's: no saved login, no secret store asked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService push;
    sandbox::BookingService bookings(sample, push);
    sample.install(standIn);
    push.mount(standIn);
    bookings.install(standIn);
    standIn.setCompression(false);
    if (script)
        script(standIn);
    if (!standIn.start())
        return 1;

    vantro::ProgramLaunch launch;
    launch.beforeLaunch = [&] {
        vantro::ViewController::setAnimationsEnabled(false);
        vantro::AppSettings &settings = vantro::AppSettings::current();
        settings.ServerBaseURL = standIn.serviceUrl();
        settings.ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        settings.PushServiceURL = standIn.baseUrl() + QStringLiteral("push/");
    };
    launch.run = [&](vantro::AppDelegate &delegate) {
        settle(*delegate.window());
        auto main = std::dynamic_pointer_cast<vantro::MainVC>(delegate.ncRoot()->viewControllers().front());
        if (!main)
            return 1;
        ready(delegate, *main);
        return 0;
    };
    const int status = launch(argc, argv);
    standIn.stop();
    return status;
}

} // namespace bench
