#pragma once

#include "net/BaseModel.h"

#include <QString>

#include <optional>

namespace vantro {

// One past booking of the driver, as the history lists it: the fields of a current
// booking without the pick-up mark, with the fee deducted for it and a numeric
// departure time. Its status code is the envelope's `status` (BookingStatus).
class OMOrderHistData : public BaseModel {
public:
    QString bkId;
    QString driId;
    QString driName;
    // Both are no value when the number sent does not fit.
    std::optional<qint64> fee = 0;      // deducted from the driver's account, whole yuan
    QString fromAddr;
    QString fromArea;
    QString fromX;
    QString fromY;
    QString mobile;
    qint64 num = 0;
    std::optional<qint64> goTime = 0;   // as the service sends it
    qint64 price = 0;
    qint64 radio = 0;
    QString remark;
    QString toAddr;
    QString toArea;
    QString toX;
    QString toY;
    QString usrId;
    QString usrName;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("bkId", bkId);
        v("driId", driId);
        v("driName", driName);
        v("fee", fee);
        v("fromAddr", fromAddr);
        v("fromArea", fromArea);
        v("fromX", fromX);
        v("fromY", fromY);
        v("mobile", mobile);
        v("num", num);
        v("goTime", goTime);
        v("price", price);
        v("radio", radio);
        v("remark", remark);
        v("toAddr", toAddr);
        v("toArea", toArea);
        v("toX", toX);
        v("toY", toY);
        v("usrId", usrId);
        v("usrName", usrName);
    }
};

} // namespace vantro
