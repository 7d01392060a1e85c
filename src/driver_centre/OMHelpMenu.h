#pragma once

#include "driver_centre/OMHelpMenuData.h"
#include "net/BaseModel.h"

#include <QList>

#include <memory>

namespace vantro {

// The reply of "sys/getNewHelp.shtml": the entries of one level of the help menu.
class OMHelpMenu : public BaseModel {
public:
    qint64 count = 0;       // as the service reports it; may differ from data's size
    QList<std::shared_ptr<OMHelpMenuData>> data;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("count", count);
        v("data", data);
    }
};

} // namespace vantro
