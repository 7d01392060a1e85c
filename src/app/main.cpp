#include "app/AppSettings.h"
#include "platform/linux/LinuxPlatform.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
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
    vantro::shutdownLinuxPlatform();
    return 0;
}
