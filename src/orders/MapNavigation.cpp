/*
 * Builds driving-direction URLs for two navigation apps and hands the driver over to the choice
 * picked. The title functions supply both the picker's entries and the keys openWithTitle()
 * compares against, so both sides must keep using them. For Baidu Maps and AMap the name is
 * percent-encoded, set into the URL text, escaped, and opened if the system reports it can; the
 * platform's map app takes the target and name directly.
 */
#include "orders/MapNavigation.h"

#include "platform/AppState.h"
#include "platform/FormEncoding.h"
#include "platform/MapsApp.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "ui/CommonUtil.h"

#include <QUrl>

namespace vantro {

namespace {

// Six decimals and no exponent: 116.397428 stays whole, where QString::number's default of six
// significant digits would give 116.397.
QString degrees(double value)
{
    return QString::asprintf("%f", value);
}

QString encodedName(const QString &name)
{
    return QString::fromLatin1(FormEncoding::percentEncode(name, false));
}

void openIfInstalled(const QByteArray &escaped)
{
    // Strict parsing gives an invalid QUrl for malformed text instead of repairing it.
    const QUrl url = QUrl::fromEncoded(escaped, QUrl::StrictMode);
    UrlOpener &urls = *Platform::get().urls;
    if (urls.canOpen(url))
        urls.open(url);
}

} // namespace

QStringList MapNavigation::availableTitles()
{
    QStringList titles;
    if (CommonUtil::isMapAppSupportedWithType(CommonUtil::BaiduMap))
        titles << baiduMapTitle();
    if (CommonUtil::isMapAppSupportedWithType(CommonUtil::AMap))
        titles << aMapTitle();
    titles << appleMapTitle();
    return titles;
}

QByteArray MapNavigation::baiduMapUrl(const std::optional<Coordinate> &origin, const Coordinate &target,
                                      const QString &name)
{
    const QString from = origin ? QStringLiteral("latlng:%1,%2|name:我的位置").arg(degrees(origin->latitude),
                                                                                degrees(origin->longitude))
                                : QStringLiteral("name:我的位置");
    const QString text = QStringLiteral("baidumap://map/direction?origin=%1&destination=latlng:%2,%3|name:%4&mode=driving")
                             .arg(from, degrees(target.latitude), degrees(target.longitude), encodedName(name));
    return FormEncoding::escapeUrl(text);
}

QByteArray MapNavigation::aMapUrl(const Coordinate &target, const QString &name)
{
    // One arg() call with all the strings fills the markers in a single pass, so a sequence such
    // as %2C in the encoded name is not taken for marker %2.
    const QString text = QStringLiteral("iosamap://navi?sourceApplication=%1&backScheme=%2&poiname=%3&poiid=VODER"
                                        "&lat=%4&lon=%5&dev=0&style=3")
                             .arg(QStringLiteral("Vantro"), kAppUrlScheme, encodedName(name), degrees(target.latitude),
                                  degrees(target.longitude));
    return FormEncoding::escapeUrl(text);
}

// A title that matches none of the three does nothing. The origin reaches Baidu Maps only.
void MapNavigation::openWithTitle(const QString &title, const std::optional<Coordinate> &origin,
                                  const Coordinate &target, const QString &name)
{
    if (title == baiduMapTitle())
        openIfInstalled(baiduMapUrl(origin, target, name));
    else if (title == aMapTitle())
        openIfInstalled(aMapUrl(target, name));
    else if (title == appleMapTitle())
        Platform::get().mapsApp->openDirections(target, name);
}

} // namespace vantro
