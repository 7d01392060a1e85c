/*
 * Builds a geo: address for the target and hands it to a `gio open` child process, whose end
 * decides which console note is written.
 */
#include "platform/linux/LinuxMapsApp.h"

#include "platform/Console.h"
#include "platform/FormEncoding.h"

#include <QCoreApplication>
#include <QProcess>

namespace vantro {

QUrl LinuxMapsApp::geoUrl(const Coordinate &to, const QString &name)
{
    const QString point = QStringLiteral("%1,%2").arg(to.latitude, 0, 'f', 6).arg(to.longitude, 0, 'f', 6);
    // With the name "A&B" this gives geo:34.746600,113.625300?q=34.746600,113.625300(A%26B) for
    // the point 34.7466, 113.6253.
    const QByteArray text = "geo:" + point.toLatin1() + "?q=" + point.toLatin1() + '('
                            + FormEncoding::percentEncode(name, false) + ')';
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

void LinuxMapsApp::openDirections(const Coordinate &to, const QString &name)
{
    // Recorded before the launch, so a request that nothing handles is kept too.
    m_requests << Request{to, name};
    const QUrl url = geoUrl(to, name);
    const QString unhandled =
        QStringLiteral("maps: driving directions with traffic from the current location to %1 (%2, %3)")
            .arg(name)
            .arg(to.latitude, 0, 'f', 6)
            .arg(to.longitude, 0, 'f', 6);
    // gio says whether a handler took it; the program stays responsive meanwhile.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("gio"));
    // The address is passed as an argument of its own, with no shell to interpret it.
    opener->setArguments({QStringLiteral("open"), QString::fromLatin1(url.toEncoded())});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // Comes only for a process that did start; a crash or a non-zero exit code counts as
    // unhandled.
    QObject::connect(opener, &QProcess::finished, opener, [opener, url, unhandled](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status == QProcess::NormalExit && code == 0)
            consoleNote(QStringLiteral("maps: opened %1").arg(QString::fromLatin1(url.toEncoded())));
        else
            consoleNote(unhandled);
    });
    // A failed start brings no finished signal, so it is noted and cleaned up here. Other errors
    // are left to the handler above, or a crash would be noted twice.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, unhandled](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        opener->deleteLater();
        consoleNote(unhandled);
    });
    // Started after both connections, so that no early signal is missed.
    opener->start();
}

} // namespace vantro
