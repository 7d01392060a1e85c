#pragma once

#include "session/OMPushBase.h"

namespace vantro {

// A system note from the service: its text is the inherited msg.
class OMPushSystemNote : public OMPushBase {
public:
    template <class Visitor>
    void visitFields(Visitor &v)
    {
        OMPushBase::visitFields(v);
    }
};

} // namespace vantro
