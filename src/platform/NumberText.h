#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vantro {

// How numbers read from and turn into text, the same way on the wire, in reply
// models and in log listings.

// The leading decimal integer of a text, as the platform's number reading does:
// blanks skipped, an optional sign, digits up to the first non-digit ("12.9" -> 12,
// "" and "abc" -> 0); values beyond 64 bits stop at the nearest limit.
qint64 leadingInteger(QStringView text);
// The same, or nothing when the digits go beyond 64 bits.
std::optional<qint64> leadingIntegerIfItFits(QStringView text);

// The leading decimal value of a text: sign, digits, fraction and exponent
// ("34.7466abc" -> 34.7466, "abc" -> 0). No hexadecimal, no "inf" or "nan".
double leadingDouble(QStringView text);
// Whether leadingDouble finds a number there at all: blanks, an optional sign, then a
// digit or a point and a digit ("abc", "" and "东经113" do not; " +.5" does).
bool beginsWithNumber(QStringView text);

// A number's wire form: an integral value without a fraction ("5000"), any other
// value as the shortest text that reads back as the same double, in fixed
// notation, never with an exponent ("34.7466", "0.0000001").
QString numberText(double value);
// A float's own shortest form, not its double widening's: 0.1f gives "0.1".
QString numberText(float value);
QString numberText(qint64 value);

} // namespace vantro
