#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// The banner's reply: the picture's path below the service's picture base.
class OMAd : public BaseModel {
public:
    QString ad;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("ad", ad);
    }
};

} // namespace vantro
