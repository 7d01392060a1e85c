#pragma once

#include "net/BaseModel.h"
#include "orders/OMClientListData.h"

#include <QList>

#include <memory>

namespace vantro {

// The reply of "dri/unComplete.shtml": the driver's current bookings.
class OMClientList : public BaseModel {
public:
    qint64 count = 0;       // the service's count; going off duty is refused while it is 1 or more
    QList<std::shared_ptr<OMClientListData>> data;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("count", count);
        v("data", data);
    }
};

} // namespace vantro
