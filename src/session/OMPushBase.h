#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// What every push's JSON text carries: the kind of push.
class OMPushBase : public BaseModel {
public:
    QString op;     // "relogin", "bk_inf", "bk_cancle" or "sysNotify"
                    // ("bk_cancle" is spelt so by the service; kept on purpose)

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("op", op);
    }
};

} // namespace vantro
