/*
 * Isolates the process's settings and turns the event loop by hand for tests, which run without
 * exec().
 */
#include "support/TestApp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

namespace vantro::test {

void prepareApplication()
{
    // Keep every test process away from the developer's own settings and data.
    static QTemporaryDir home;
    // The folder is static so that it lasts as long as the process that these variables point into
    // it.
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("vantro-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("vantro-tests"));
}

bool waitUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!pred()) {
        // The condition may come true between the check above and the deadline, so it gets a last
        // look.
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() leaves deferred deletions pending here, so a condition waiting for an
        // object to go would time out without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void spinEventLoop(std::chrono::milliseconds duration)
{
    QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

} // namespace vantro::test
