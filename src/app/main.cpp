#include "app/AppSettings.h"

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
    return 0;
}
