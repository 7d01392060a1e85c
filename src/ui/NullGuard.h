#pragma once

#include <QtGlobal>

class QJsonValue;

namespace vantro {

// Reading decoded JSON without testing for null first: a null (or an absent member)
// answers 0 for its element count and for its integer value, so a list read from it
// is empty and a number zero.
class NullGuard {
public:
    // A number's integer part (cut toward zero), a text's leading integer ("12.9"
    // gives 12, "abc" 0), true 1; null, absent, false, lists and objects 0.
    static qint64 intValue(const QJsonValue &value);
    // The elements of a list or the members of an object; 0 for anything else.
    static qsizetype count(const QJsonValue &value);
};

} // namespace vantro
