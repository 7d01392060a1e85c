// vantro-request-server: the stand-in of the request benchmark in a process of its own,
// so that its serving costs the benchmark's process nothing. It answers
// "usr/setEqNo.shtml" with a success, uncompressed, on a free loopback port, writes its
// service address ("http://127.0.0.1:<port>/api/") as one line, and serves until its
// standard input closes.
#include "sandbox/StandIn.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <thread>

#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sandbox::StandIn standIn;
    standIn.reply("usr/setEqNo.shtml", sandbox::Reply::success());
    standIn.setCompression(false);
    if (!standIn.start())
        return 1;
    std::printf("%s\n", qPrintable(standIn.serviceUrl()));
    std::fflush(stdout);
    std::thread watch([&app] {
        char byte;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int status = QCoreApplication::exec();
    watch.join();
    standIn.stop();
    return status;
}
