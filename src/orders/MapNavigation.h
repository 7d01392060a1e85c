#pragma once

#include "platform/Coordinate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// The navigation hand-off of the map screens: driving directions to the target in
// the Baidu Maps app, the AMap app or the platform's own map app.
class MapNavigation {
public:
    // The picker's choices, in the order offered.
    static QString baiduMapTitle() { return QStringLiteral("百度地图"); }
    static QString aMapTitle() { return QStringLiteral("高德地图"); }
    static QString appleMapTitle() { return QStringLiteral("iOS自带地图"); }

    // The choices offered now: each navigation app that is installed, then the
    // platform's map app, always.
    static QStringList availableTitles();

    // The URLs handed to the navigation apps. The target's name is percent-encoded
    // first, so that no character of an address can end or add a parameter; without
    // an origin Baidu Maps starts from "my position" as it knows it.
    static QByteArray baiduMapUrl(const std::optional<Coordinate> &origin, const Coordinate &target,
                                  const QString &name);
    static QByteArray aMapUrl(const Coordinate &target, const QString &name);

    // Hands the directions to the choice of that title; an app that cannot be opened
    // gets nothing.
    static void openWithTitle(const QString &title, const std::optional<Coordinate> &origin,
                              const Coordinate &target, const QString &name);
};

} // namespace vantro
