#pragma once

#include "session/OMPushBase.h"

#include <QString>

namespace vantro {

// A forced logout: the inherited msg is shown to the driver.
class OMPush : public OMPushBase {
public:
    QString time;   // carried, not read

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        OMPushBase::visitFields(v);
        v("time", time);
    }
};

} // namespace vantro
