#pragma once

#include <QString>
#include <QUrl>

namespace vantro {

// Where the stand-in payment apps of this machine listen: "/payapp/<app>" on the
// host of the service's base URL (the stand-in service serves both).
class PayAppAddress {
public:
    static QUrl of(const QString &app);
};

} // namespace vantro
