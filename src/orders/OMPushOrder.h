#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// A booking as an offer ("bk_inf") or cancellation ("bk_cancle") push carries it,
// read from the push's "from" text.
class OMPushOrder : public BaseModel {
public:
    QString op;
    QString bkId;
    QString clientId;
    QString clientName;
    QString client_name;    // the passenger's name under the second key some pushes use
    QString goTime;
    QString fromAddr;
    QString fromX;          // pick-up latitude, decimal text
    QString fromY;          // pick-up longitude, decimal text
    QString toAddr;
    QString mobile;
    QString toX;
    QString toY;
    qint64 num = 0;         // passengers in the booking

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("op", op);
        v("bkId", bkId);
        v("clientId", clientId);
        v("clientName", clientName);
        v("client_name", client_name);
        v("goTime", goTime);
        v("fromAddr", fromAddr);
        v("fromX", fromX);
        v("fromY", fromY);
        v("toAddr", toAddr);
        v("mobile", mobile);
        v("toX", toX);
        v("toY", toY);
        v("num", num);
    }
};

} // namespace vantro
