#pragma once

#include "net/BaseModel.h"
#include "wallet/OMChargeHistData.h"

#include <QList>

#include <memory>

namespace vantro {

// The reply of "dri/getFeeList.shtml": one page of the driver's top-ups.
class OMChargeHist : public BaseModel {
public:
    qint64 count = 0;       // not read: the end is decided from the rows held
    QList<std::shared_ptr<OMChargeHistData>> data;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("count", count);
        v("data", data);
    }
};

} // namespace vantro
