#include "ui/Valid.h"

#include "platform/RegexMatcher.h"

#include <QString>

namespace vantro {

// A word character as ICU knows it (letters of every script, marks, connectors),
// but with the ASCII digits only: a full-width digit is not a digit the service can read.
#define VANTRO_WORD "[[\\w--\\p{Nd}]0-9]"

bool Valid::isValidPasword(const QString &text)
{
    return text.size() >= 6 && text.size() <= 16;
}

// The patterns match the whole text: a "$" would also let a trailing line feed through.
bool Valid::isValidMobile(const QString &text)
{
    static const RegexMatcher mobile(QStringLiteral("1[0-9]{10}"));
    return mobile.matches(text);
}

bool Valid::isValidEmail(const QString &text)
{
    static const RegexMatcher email(QStringLiteral(VANTRO_WORD "+([-+.]" VANTRO_WORD "+)*@" VANTRO_WORD
                                                   "+([-.]" VANTRO_WORD "+)*\\." VANTRO_WORD "+([-.]" VANTRO_WORD
                                                   "+)*"));
    return email.matches(text);
}

bool Valid::isValidIdNumber(const QString &text)
{
    // The first generation's 15 digits, or the second's 17 digits and a check character.
    static const RegexMatcher idNumber(QStringLiteral("[0-9]{15}|[0-9]{17}[0-9Xx]"));
    return idNumber.matches(text);
}

#undef VANTRO_WORD

} // namespace vantro
