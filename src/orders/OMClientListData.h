#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// One current booking of the driver: one passenger party. The rows are shared, by
// pointer, between the home screen's list and the map and arrival screens, so that a
// pick-up marked there is seen here.
class OMClientListData : public BaseModel {
public:
    QString bkId;
    QString driId;
    QString driName;
    QString fromAddr;
    QString fromArea;
    QString fromX;          // pick-up latitude, decimal text
    QString fromY;          // pick-up longitude, decimal text
    QString mobile;
    qint64 num = 0;         // seats the booking takes
    qint64 price = 0;
    qint64 radio = 0;
    QString remark;
    QString toAddr;
    QString toArea;
    QString toX;
    QString toY;
    QString usrId;
    QString usrName;
    QString goTime;         // "yyyyMMddHHmmss"
    bool isInCar = false;   // picked up; set on the device, mapped only when a reply carries it

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("bkId", bkId);
        v("driId", driId);
        v("driName", driName);
        v("fromAddr", fromAddr);
        v("fromArea", fromArea);
        v("fromX", fromX);
        v("fromY", fromY);
        v("mobile", mobile);
        v("num", num);
        v("price", price);
        v("radio", radio);
        v("remark", remark);
        v("toAddr", toAddr);
        v("toArea", toArea);
        v("toX", toX);
        v("toY", toY);
        v("usrId", usrId);
        v("usrName", usrName);
        v("goTime", goTime);
        v("isInCar", isInCar);
    }
};

} // namespace vantro
