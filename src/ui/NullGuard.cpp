/*
 * Reads a JSON value as an integer or a count, with the value's type choosing the branch and 0 as
 * the answer for types without a reading. Numbers go through an exact conversion first and a
 * clamped double second, texts digit by digit. Both stop at the qint64 limits instead of
 * overflowing.
 */
#include "ui/NullGuard.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace vantro {

namespace {

qint64 clampToInt64(double value)
{
    // NaN fails every comparison below and would reach the cast, which is undefined for it and for
    // values out of range.
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

// The leading decimal integer of a text: blanks skipped, an optional sign, digits.
qint64 leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    qint64 result = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580
        // a digit 7 still fits and gives the maximum; an 8 returns the limit for the sign.
        if (result > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

} // namespace

qint64 NullGuard::intValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // The minimum marks "not a whole number", as for 12.9. A value that really is the minimum
        // also falls through, and the clamp returns it unchanged.
        constexpr qint64 kNotIntegral = std::numeric_limits<qint64>::min();
        if (const qint64 integral = value.toInteger(kNotIntegral); integral != kNotIntegral)
            return integral;   // exact, also beyond 2^53
        return clampToInt64(value.toDouble());
    }
    case QJsonValue::String:
        return leadingInteger(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

qsizetype NullGuard::count(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray().size();
    if (value.isObject())
        return value.toObject().size();
    return 0;
}

} // namespace vantro
