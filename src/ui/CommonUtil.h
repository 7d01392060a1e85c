#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vantro {

// The service's status of a booking; CommonUtil::orderStatusOf gives its text.
enum class BookingStatus : int {
    Cancelled = -1,
    Waiting = 0,
    WaitingToBoard = 1,
    OnTrip = 2,
    Completed = 3,
};

// Small shared operations of the screens; no state.
class CommonUtil {
public:
    // Navigation apps that isMapAppSupportedWithType asks about.
    enum MapAppType : int { BaiduMap = 0, AMap = 1 };

    // The cities the option pickers offer, a new list in a fixed order.
    // "Citys" is the system's own spelling, kept on purpose.
    static QStringList arrCarCitys();

    // The display text of a booking status; "已关闭" for a code it does not know.
    static QString orderStatusOf(int status);

    // Asks the driver in the message box, then dials the number when a telephone is
    // there. A number without a digit is not offered. Main thread only.
    static void tryMakeCall(const QString &number);

    // The URL a call to the number goes to: its digits, after a "+" when one leads
    // them; empty when the number has no digit.
    static QUrl callUrl(const QString &number);

    // Kilometres along the earth's surface from the other point to this one (degrees).
    static double getDistanceBetween2(double other_Lon, double other_Lat, double self_Lon, double self_Lat);

    // Whether the navigation app of the type is installed; false for an unknown type.
    // Main thread only.
    static bool isMapAppSupportedWithType(int type);
};

} // namespace vantro
