#pragma once

#include <QString>
#include <QtGlobal>

namespace vantro {

// The fields of a WeChat Pay request as the service signed them; filled by code.
class OMWeixinPayOrder {
public:
    QString pay_type;       // read by nobody
    QString appid;
    QString partnerid;
    QString package;
    QString noncestr;
    qint64 timestamp = 0;   // seconds
    QString prepayid;
    QString sign;
    QString orderNumber;    // read by nobody
};

} // namespace vantro
