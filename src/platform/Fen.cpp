/*
 * Converts between yuan texts and whole fen with integer arithmetic only. Reading gathers the
 * digits without their point, counts those after it, and then shifts by the exponent plus two
 * places. The sign is applied last, so rounding works on the magnitude.
 */
#include "platform/Fen.h"

#include <limits>

namespace vantro {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// value * 10 + digit, or false past 64 bits.
bool pushDigit(qint64 &value, int digit)
{
    // Tests before multiplying, since signed overflow is undefined. With 922337203685477580 a
    // digit 7 still fits, giving exactly the maximum, and an 8 does not.
    if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

} // namespace

std::optional<qint64> Fen::fromYuanText(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // The digits as one integer, and where the point stands among them.
    QString digits;
    qsizetype fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            if (point)
                ++fraction;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            negativeExponent = text[j++] == u'-';
        // An "e" without digits after it leaves the exponent at 0, so "12e" reads as 1200 fen.
        if (j < text.size() && isDigit(text[j])) {
            // The cap keeps a long exponent from overflowing while its digits are still consumed.
            for (; j < text.size() && isDigit(text[j]); ++j)
                exponent = qMin<qint64>(exponent * 10 + (text[j].unicode() - u'0'), 100000);
            if (negativeExponent)
                exponent = -exponent;
        }
    }
    // Shift the point so that two decimals stand before it.
    const qint64 shift = exponent + 2 - fraction;
    qint64 value = 0;
    if (shift >= 0) {
        for (QChar c : digits)
            if (!pushDigit(value, c.unicode() - u'0'))
                return std::nullopt;
        // Zero skips the pushes, so "0e999" is 0, while any other value soon fails in pushDigit()
        // on a huge shift.
        for (qint64 k = 0; k < shift; ++k)
            if (value != 0 && !pushDigit(value, 0))
                return std::nullopt;
    } else {
        // "12.345" has digits 12345 and shift -1: four are kept, and the 5 after them rounds 1234
        // up to 1235.
        const qsizetype keep = digits.size() + shift;
        for (qsizetype k = 0; k < keep; ++k)
            if (!pushDigit(value, digits[k].unicode() - u'0'))
                return std::nullopt;
        // With keep at 0 the first digit decides, so "5e-3" becomes 1 fen; a negative keep means
        // less than a tenth of a fen, which is 0.
        const int next = keep >= 0 && keep < digits.size() ? digits[keep].unicode() - u'0' : 0;
        if (next >= 5) {   // half away from zero
            if (value == std::numeric_limits<qint64>::max())
                return std::nullopt;
            ++value;
        }
    }
    return negative ? -value : value;
}

QString Fen::yuanText(qint64 fen)
{
    // Negating as unsigned gives the lowest qint64 its magnitude without overflow.
    const quint64 magnitude = fen < 0 ? 0 - static_cast<quint64>(fen) : static_cast<quint64>(fen);
    return QStringLiteral("%1%2.%3")
        .arg(fen < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace vantro
