#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// The grab's reply: in a refusal a non-empty dri_name means another driver got the booking.
class RegisterInfoModel : public BaseModel {
public:
    QString dri_name;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("dri_name", dri_name);
    }
};

} // namespace vantro
