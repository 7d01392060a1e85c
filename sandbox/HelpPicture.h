#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace sandbox {

// The help articles' pictures: plain drawings of a phone screen in the app's colours,
// one per name (no text, so no fonts are needed), drawn at first use.
class HelpPicture {
public:
    static constexpr QSize size{300, 180};

    // The names served under "/img/help/".
    static QStringList names();
    // The picture of that name as PNG bytes; empty for an unknown name.
    static QByteArray png(const QString &name);
};

} // namespace sandbox
