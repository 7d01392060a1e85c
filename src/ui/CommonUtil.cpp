#include "ui/CommonUtil.h"

#include "platform/Geo.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "ui/QTAlertViewUtil.h"

namespace vantro {

QStringList CommonUtil::arrCarCitys()
{
    return {QStringLiteral("郑州"), QStringLiteral("洛阳"), QStringLiteral("商丘"), QStringLiteral("安阳"),
            QStringLiteral("南阳"), QStringLiteral("开封"), QStringLiteral("平顶山"), QStringLiteral("焦作"),
            QStringLiteral("新乡"), QStringLiteral("鹤壁"), QStringLiteral("濮阳"), QStringLiteral("许昌"),
            QStringLiteral("漯河"), QStringLiteral("三门峡"), QStringLiteral("信阳"), QStringLiteral("周口"),
            QStringLiteral("驻马店"), QStringLiteral("济源")};
}

QString CommonUtil::orderStatusOf(int status)
{
    switch (BookingStatus(status)) {
    case BookingStatus::Cancelled:
        return QStringLiteral("已取消");
    case BookingStatus::Waiting:
        return QStringLiteral("等待中");
    case BookingStatus::WaitingToBoard:
        return QStringLiteral("等待上车");
    case BookingStatus::OnTrip:
        return QStringLiteral("行程中");
    case BookingStatus::Completed:
        return QStringLiteral("已完成");
    }
    return QStringLiteral("已关闭");
}

QUrl CommonUtil::callUrl(const QString &number)
{
    // Only what a dial pad can type: separators, text or a query must not reach the
    // telephone's URL. "tel:" and not "tel://": a number in the host place is read
    // as an IPv4 address ("10086" becomes "0.0.39.102") and a "+" is refused there.
    QString dial;
    bool seenDigit = false;
    for (const QChar c : number) {
        const int digit = c.digitValue();
        if (c.isDigit() && digit >= 0) {
            dial += QChar(u'0' + digit);    // full-width digits dial as their ASCII twins
            seenDigit = true;
        } else if (c == u'+' && !seenDigit && !dial.startsWith(u'+')) {
            dial += c;
        }
    }
    if (!seenDigit)
        return {};
    return QUrl(QStringLiteral("tel:") + dial, QUrl::StrictMode);
}

void CommonUtil::tryMakeCall(const QString &number)
{
    const QUrl url = callUrl(number);
    if (!url.isValid())
        return;
    // Asked also where no telephone is: whether one is there is known only after the driver confirmed.
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("呼叫此号码?"),
        [url] {
            UrlOpener &urls = *Platform::get().urls;
            if (urls.canOpen(url))
                urls.open(url);
        },
        {});
}

double CommonUtil::getDistanceBetween2(double other_Lon, double other_Lat, double self_Lon, double self_Lat)
{
    return Geo::distanceMeters(other_Lat, other_Lon, self_Lat, self_Lon) / 1000.0;
}

bool CommonUtil::isMapAppSupportedWithType(int type)
{
    QUrl probe;
    if (type == BaiduMap)
        probe = QUrl(QStringLiteral("baidumap://map/"));
    else if (type == AMap)
        probe = QUrl(QStringLiteral("iosamap://"));
    else
        return false;
    return Platform::get().urls->canOpen(probe);
}

} // namespace vantro
