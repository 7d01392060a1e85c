#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vantro {

// The envelope of every reply: a call succeeded only when success is true; msg is
// the service's word to the driver when it refuses. How a model names its fields
// is told in net/JsonModelMapper.h.
class BaseModel {
public:
    virtual ~BaseModel() = default;

    qint64 code = 0;        // the service's result code, carried as it came
    // Meaning depends on the reply (vetting state, booking status ...); no value when
    // the number sent does not fit.
    std::optional<qint64> status = 0;
    bool success = false;
    QString msg;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        v("code", code);
        v("status", status);
        v("success", success);
        v("msg", msg);
    }
};

} // namespace vantro
