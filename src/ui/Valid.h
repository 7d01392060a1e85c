#pragma once

class QString;

namespace vantro {

// The input checks of the text class. Each answers whether the whole text passes;
// digits are the ASCII digits 0 to 9 only.
class Valid {
public:
    // "Pasword" is the system's own spelling, kept on purpose.
    static bool isValidPasword(const QString &text);    // 6 to 16 UTF-16 code units
    static bool isValidMobile(const QString &text);     // 1 and ten more digits
    static bool isValidEmail(const QString &text);
    static bool isValidIdNumber(const QString &text);   // 15 digits, or 17 digits and a digit or X
};

} // namespace vantro
