#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// The logged-in driver, as login and silent login return him. The inherited
// status is the vetting state: 1 vetted, 2 frozen, anything else not yet vetted.
class OMLoginInfo : public BaseModel {
public:
    qint64 type = 0;
    QString time;
    QString driver_id;
    QString driver_name;
    QString area;
    QString car_no;
    QString mobile;         // also his login name
    qint64 seats = 0;       // 6 stands for automatic
    qint64 recType = 0;     // 0 real-time, 1 reservation bookings
    qint64 radio = 0;       // order-taking range in metres
    QString line;
    qint64 flag = 0;
    QString token;          // authorises his requests

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("type", type);
        v("time", time);
        v("driver_id", driver_id);
        v("driver_name", driver_name);
        v("area", area);
        v("car_no", car_no);
        v("mobile", mobile);
        v("seats", seats);
        v("recType", recType);
        v("radio", radio);
        v("line", line);
        v("flag", flag);
        v("token", token);
    }
};

} // namespace vantro
