#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// The reply of "usrFee/addPay.shtml": a top-up order signed by the service, with
// the fields of the channel it was asked for.
class OMPay : public BaseModel {
public:
    QString message;
    // Alipay: the order's content without its signature, the signature and its type.
    QString data;
    QString sign;
    QString sign_type;
    // WeChat Pay: the pay request's fields; the time stamp as decimal seconds.
    QString appid;
    QString partnerid;
    QString prepayid;
    QString package;
    QString noncestr;
    QString timestamp;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("message", message);
        v("data", data);
        v("sign", sign);
        v("sign_type", sign_type);
        v("appid", appid);
        v("partnerid", partnerid);
        v("prepayid", prepayid);
        v("package", package);
        v("noncestr", noncestr);
        v("timestamp", timestamp);
    }
};

} // namespace vantro
