#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "app/NavigationUtil.h"
#include "platform/linux/LinuxPlatform.h"
#include "session/MyMusicPlayer.h"
#include "ui/Theme.h"
#include "wallet/WechatPayutil.h"

#include <QApplication>
#include <QTextStream>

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
    vantro::Theme::install();
    // The other load-time hook needs the WeChat client, so it runs once the platform is filled.
    vantro::WechatPayutil::registerAtLoad();

    int status = 0;
    {
        vantro::AppDelegate delegate;
        delegate.application_didFinishLaunchingWithOptions({});
        status = QApplication::exec();
        delegate.stopKeepAliveLoop();   // before anything it might touch goes away
    }
    vantro::MyMusicPlayer::reset();
    vantro::shutdownLinuxPlatform();
    return status;
}
