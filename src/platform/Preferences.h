#pragma once

#include <QString>
#include <QVariant>

namespace vantro {

// The platform's preferences store (user defaults).
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual QVariant value(const QString &key, const QVariant &fallback = {}) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void sync() = 0;    // written through to storage at once
};

} // namespace vantro
