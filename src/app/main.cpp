#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "app/NavigationUtil.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/ui/Window.h"
#include "session/MyMusicPlayer.h"
#include "wallet/WechatPayutil.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Ends the program once the window's first frame is painted, when asked to.
class FirstFrameQuit : public QObject {
public:
    explicit FirstFrameQuit(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window itself may get no paint event when its children cover it.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            qApp->removeEventFilter(this);
            // On the next turn of the loop: the whole frame is painted and flushed by then.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

// With VANTRO_BENCH_FIRST_FRAME=1 the program writes "first frame" once its window has
// painted the first time and then quits as usual: the start-up benchmark times both.
void quitAfterFirstFrameIfAsked(QWidget *window)
{
    if (window && qEnvironmentVariable("VANTRO_BENCH_FIRST_FRAME") == QLatin1String("1"))
        new FirstFrameQuit(window);
}

} // namespace

int main(int argc, char **argv)
{
    // The hook that runs as the program's classes load, before anything else.
    vantro::NavigationUtil::install();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("vantro"));
    QApplication::setApplicationVersion(vantro::AppSettings::current().AppVersion);

    const QString problem = vantro::AppSettings::current().validate();
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::endl;
        return 2;
    }

    vantro::installLinuxPlatform();
    vantro::AppDelegate::installSystemFont();
    // The other load-time hook needs the WeChat client, so it runs once the platform is filled.
    vantro::WechatPayutil::registerAtLoad();

    int status = 0;
    {
        vantro::AppDelegate delegate;
        delegate.application_didFinishLaunchingWithOptions({});
        quitAfterFirstFrameIfAsked(delegate.window());
        status = QApplication::exec();
        delegate.stopKeepAliveLoop();   // before anything it might touch goes away
    }
    vantro::MyMusicPlayer::reset();
    vantro::shutdownLinuxPlatform();
    return status;
}
