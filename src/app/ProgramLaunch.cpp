#include "app/ProgramLaunch.h"

#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "app/NavigationUtil.h"
#include "net/HttpUtil.h"
#include "platform/MapClient.h"
#include "platform/Platform.h"
#include "platform/ui/Window.h"
#include "platform/AppSettings.h"
#include "platform/linux/LinuxPlatform.h"
#include "session/MyMusicPlayer.h"
#include "ui/Theme.h"
#include "wallet/WechatPayutil.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

namespace vantro {

int ProgramLaunch::operator()(int argc, char **argv) const
{
    if (beforeApplication)
        beforeApplication();
    // The hook that runs as the program's classes load, before anything else.
    NavigationUtil::install();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationName(QStringLiteral("vantro"));
    QApplication::setApplicationVersion(AppSettings::current().AppVersion);

    const QString problem = AppSettings::current().validate();
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::endl;
        return 2;
    }

    installLinuxPlatform();
    Platform::get().map->setTileUserAgent(HttpUtil::userAgent());    // tile servers ask who fetches
    AppDelegate::installSystemFont();
    Theme::install();
    // The other load-time hook needs the WeChat client, so it runs once the platform is filled.
    WechatPayutil::registerAtLoad();
    if (beforeLaunch)
        beforeLaunch();

    int status = 0;
    {
        AppDelegate delegate;
        std::unique_ptr<FirstFrameReport> report = FirstFrameReport::fromEnvironment();
        delegate.application_didFinishLaunchingWithOptions({});
        if (report)
            report->watch(delegate.window());
        status = run ? run(delegate) : QApplication::exec();
        delegate.stopKeepAliveLoop();   // before anything it might touch goes away
    }
    MyMusicPlayer::reset();
    shutdownLinuxPlatform();
    return status;
}

} // namespace vantro
