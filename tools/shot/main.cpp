// vantro-shot <ScreenName> <out.png> [--scale N]: the window of the program with that
// screen on display, offscreen, saved as a PNG.
#include "ShotScreens.h"

#include "app/AppDelegate.h"
#include "app/NavigationUtil.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdlib>

using namespace vantro;

namespace {

// Names come from the same table main() searches, so the list can't drift from what is accepted.
// Hands back 2 so that callers can end with `return usage()`; status 1 is kept for failures at run
// time.
int usage()
{
    QTextStream err(stderr);
    err << "usage: vantro-shot <ScreenName> <out.png> [--scale N]\nscreens:";
    for (const auto &screen : shot::shotScreens())
        err << ' ' << screen.name;
    err << Qt::endl;
    return 2;
}

// A navigation stack runs its push transitions apart from the window's own, so both are asked. The
// root is added to the presented controllers because a stack may sit at either place; a controller
// that is no NavigationController counts as idle.
bool busy(const Window &window)
{
    if (window.isInTransition())
        return true;
    std::vector<std::shared_ptr<ViewController>> shown = window.presentedViewControllers();
    shown.push_back(window.rootViewController());
    for (const auto &vc : shown) {
        if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->isInTransition())
            return true;
    }
    return false;
}

// Turns the event loop until the window has caught up (and a little more, for the
// layout passes posted on the way).
void settle(const Window &window)
{
    // Ten seconds at most: a transition that never ends must not hang the tool. On expiry the run
    // goes on with whatever is displayed.
    QDeadlineTimer deadline(10000);
    while (busy(window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString scale = QStringLiteral("1");
    // The option and its value are taken out wherever they stand, so `Home --scale 2 a.png` leaves
    // `Home` and `a.png` for the count below. A trailing `--scale` without a value ends in usage.
    if (const qsizetype at = args.indexOf(QStringLiteral("--scale")); at >= 0) {
        if (at + 1 >= args.size())
            return usage();
        scale = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 2)
        return usage();
    const QString name = args.at(0);
    const QString out = args.at(1);

    // Offscreen, in a home of its own: the picture must not depend on this user's saved
    // login, and no secret store is asked (it might prompt).
    QTemporaryDir home;
    // Declared ahead of the QApplication, the directory is destroyed after it, so it outlasts
    // everything that may still write there.
    if (!home.isValid())
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads this while the QApplication is constructed; set later, it would have no effect.
    qputenv("QT_SCALE_FACTOR", scale.toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());   // private, 0700
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    NavigationUtil::install();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("vantro"));
    AppDelegate::installSystemFont();
    Theme::install();

    // Points into the table, which must therefore outlive the loop. The match is exact and
    // case-sensitive, and with duplicate names the last one wins.
    const shot::ShotScreen *entry = nullptr;
    for (const auto &screen : shot::shotScreens()) {
        if (screen.name == name)
            entry = &screen;
    }
    if (!entry)
        return usage();

    installLinuxPlatform();
    ViewController::setAnimationsEnabled(false);
    // The inner block destroys the delegate and the local screen pointer before
    // shutdownLinuxPlatform() runs.
    int status = 0;
    {
        AppDelegate delegate;
        delegate.application_didFinishLaunchingWithOptions({});
        Window &window = *delegate.window();
        settle(window);

        std::shared_ptr<ViewController> screen = delegate.ncRoot()->viewControllers().front();
        if (entry->show != shot::Show::Root) {
            screen = entry->make();
            if (entry->show == shot::Show::Push)
                delegate.ncRoot()->pushViewController(screen, false);
            else
                delegate.ncRoot()->presentViewController(std::make_shared<NavigationController>(screen), false);
            settle(window);
        }
        // The hook gets the screen itself, even when a NavigationController wraps it, and may
        // start new transitions, hence another settle().
        if (entry->after) {
            entry->after(*screen);
            settle(window);
        }
        layoutIfNeeded(&window);
        const QPixmap picture = window.grab();
        // A failure only sets the status, so the platform is still shut down.
        if (picture.isNull() || !picture.save(out, "PNG")) {
            QTextStream(stderr) << "vantro-shot: cannot write " << out << Qt::endl;
            status = 1;
        }
    }
    shutdownLinuxPlatform();
    return status;
}
