#pragma once

#include "net/BaseModel.h"
#include "orders/OMOrderHistData.h"

#include <QList>

#include <memory>

namespace vantro {

// The reply of "dri/getBkByUID.shtml": one page of the driver's past bookings.
class OMOrderHist : public BaseModel {
public:
    qint64 count = 0;       // the service's count; the history's end is decided from the rows held
    QList<std::shared_ptr<OMOrderHistData>> data;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("count", count);
        v("data", data);
    }
};

} // namespace vantro
