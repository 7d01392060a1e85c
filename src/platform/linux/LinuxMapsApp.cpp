/*
 * Appends each directions request to a list in memory and prints it with six decimals; no other
 * program is started.
 */
#include "platform/linux/LinuxMapsApp.h"

#include "platform/Console.h"

namespace vantro {

void LinuxMapsApp::openDirections(const Coordinate &to, const QString &name)
{
    m_requests << Request{to, name};
    consoleNote(QStringLiteral("maps: driving directions with traffic from the current location to %1 (%2, %3)")
                    .arg(name)
                    .arg(to.latitude, 0, 'f', 6)
                    .arg(to.longitude, 0, 'f', 6));
}

} // namespace vantro
