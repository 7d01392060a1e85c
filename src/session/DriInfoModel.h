#pragma once

#include "platform/Fen.h"
#include "session/OMLoginInfo.h"

#include <QString>

namespace vantro {

// The driver-information reply: the driver's record and his account.
class DriInfoModel : public OMLoginInfo {
public:
    QString total;          // account balance in yuan, as sent (a number's exact wire text)
    float tx = 0;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        OMLoginInfo::visitFields(v);
        v("total", total);
        v("tx", tx);
    }

    // The balance in fen; 0 where none or no number was sent.
    qint64 totalFen() const { return Fen::fromYuanText(total).value_or(0); }
};

} // namespace vantro
