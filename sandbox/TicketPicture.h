#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

// A ride ticket as the passenger's phone shows it: its text as a QR code, black on
// white with a quiet zone, as PNG bytes.
class TicketPicture {
public:
    static constexpr int side = 360;   // pixels

    static QByteArray png(const QString &text);
};

} // namespace sandbox
