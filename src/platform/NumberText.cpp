/*
 * Reads the number at the start of a text and writes numbers as plain decimal text. The readers
 * share the ASCII-only blank and digit tests; the integer reader accumulates digits itself and
 * reports overflow, which leadingInteger turns into a limit, while leadingDouble copies the
 * number's characters into a string for std::from_chars. The floating-point writers share one
 * template that keeps the argument's own type.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vantro {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// ASCII only, unlike QChar::isDigit: the callers subtract u'0' or narrow to char, which would give
// wrong digits for other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The power of ten of a number's leading digit plus one ("123.4" -> 3, "0.05" -> -1).
int decimalMagnitude(const std::string &number)
{
    const std::size_t e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        // The cap keeps a very long exponent from overflowing the accumulator.
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000LL);
        if (negative)
            exponent = -exponent;
    }
    // Without a point, find gives npos and the minimum gives the mantissa's length. A leading
    // minus shifts both positions alike, so it cancels out: "-123" gives 4 - 1 = 3.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return 0;
    const long long magnitude = first < point ? (long long)(point - first) : -(long long)(first - point - 1);
    return int(std::clamp<long long>(magnitude + exponent, -100000, 100000));
}

} // namespace

std::optional<qint64> leadingIntegerIfItFits(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Accumulate towards the negative side, which holds one more value.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - u'0';
        // Tests before multiplying, since signed overflow is undefined. The division truncates
        // towards zero: with value -922337203685477580, digit 8 passes and lands exactly on the
        // lowest value, while digit 9 gives a bound of -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The lowest value has no positive counterpart, so 9223372036854775808 without a minus does
    // not fit.
    if (value == lowest)
        return std::nullopt;
    return -value;
}

qint64 leadingInteger(QStringView text)
{
    if (const std::optional<qint64> value = leadingIntegerIfItFits(text))
        return *value;
    // Only overflow gets here, as a text without digits reads 0; the sign alone picks the limit.
    const qsizetype i = skipBlanks(text);
    const bool negative = i < text.size() && text[i] == u'-';
    return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

bool beginsWithNumber(QStringView text)
{
    qsizetype i = skipBlanks(text);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    // Agrees with leadingDouble's digit count: "5." and "-.5" pass, "-." does not.
    return i < text.size() && isDigit(text[i]);
}

double leadingDouble(QStringView text)
{
    qsizetype i = skipBlanks(text);
    std::string number;
    // A plus is dropped because from_chars accepts only a minus in front.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    qsizetype digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        number += char(text[i].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits)
            number += char(text[i].unicode());
    }
    // Digits on either side of the point count, so ".5" and "5." go on, while "-" or "." alone
    // reads 0.
    if (digits == 0)
        return 0.0;
    // An exponent counts only when digits follow it ("1e" reads 1).
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype start = j;
        for (; j < text.size() && isDigit(text[j]); ++j)
            exponent += char(text[j].unicode());
        if (j > start)
            number += exponent;
    }
    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here: overflow reads infinity, underflow zero.
        const bool negative = number.front() == '-';
        // "1e400" has magnitude 401 and reads infinity; "1e-400" has -399 and reads zero. A minus
        // carries over, even to negative zero.
        return (decimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0) * (negative ? -1 : 1);
    }
    Q_UNUSED(end);
    return value;
}

QString numberText(qint64 value)
{
    return QString::number(value);
}

namespace {

// Shortest text that reads back as the same value of its own type, in fixed notation.
template <class Number>
QString shortestFixed(Number value)
{
    // The bound lies below 2^63, so the cast to qint64 is defined. Negative zero comes out as "0";
    // larger integral values, infinities and NaN go on to to_chars.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < Number(9.2e18))
        return QString::number(qint64(value));
    char buffer[400];   // the longest fixed form of a double is about 330 characters
    // Without a precision argument to_chars picks the shortest digits for the type passed, so a
    // float must not be widened before this.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(double(value), 'g', std::numeric_limits<Number>::max_digits10);
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

QString numberText(double value)
{
    return shortestFixed(value);
}

QString numberText(float value)
{
    return shortestFixed(value);
}

} // namespace vantro
