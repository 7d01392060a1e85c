#pragma once

#include "net/BaseModel.h"
#include "platform/Fen.h"

#include <QString>

namespace vantro {

// One paid top-up of the driver.
class OMChargeHistData : public BaseModel {
public:
    QString amount;         // yuan, as sent (a number's exact wire text)
    QString bizId;
    QString id;
    qint64 inputTime = 0;
    qint64 confirmTime = 0;     // shown as the service sends it
    qint64 money = 0;
    qint64 source = 0;
    QString sourceId;       // the order number
    qint64 type = 0;
    QString usrId;

    qint64 amountFen() const { return Fen::fromYuanText(amount).value_or(0); }

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("amount", amount);
        v("bizId", bizId);
        v("id", id);
        v("inputTime", inputTime);
        v("confirmTime", confirmTime);
        v("money", money);
        v("source", source);
        v("sourceId", sourceId);
        v("type", type);
        v("usrId", usrId);
    }
};

} // namespace vantro
