#pragma once

#include "session/OMLoginInfo.h"

namespace vantro {

// The driver-information reply: the driver's record and his account.
class DriInfoModel : public OMLoginInfo {
public:
    float total = 0;        // account balance
    float tx = 0;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        OMLoginInfo::visitFields(v);
        v("total", total);
        v("tx", tx);
    }
};

} // namespace vantro
