#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "app/NavigationUtil.h"
#include "platform/linux/LinuxPlatform.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The hooks that run as the program's classes load, before anything else.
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
    int status = 0;
    {
        vantro::AppDelegate delegate;
        delegate.application_didFinishLaunchingWithOptions({});
        status = QApplication::exec();
    }
    vantro::shutdownLinuxPlatform();
    return status;
}
