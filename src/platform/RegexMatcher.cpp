/*
 * Wraps ICU's regular expressions for QString. The constructor compiles the pattern once and logs
 * a failure; find and matches then share runMatcher, which makes a fresh ICU matcher for each text
 * and treats an ICU error as no match.
 */
#include "platform/RegexMatcher.h"

#include "platform/Console.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace vantro {

struct RegexMatcher::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

// Both sides are UTF-16, so the code units are copied over without conversion.
static icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

RegexMatcher::RegexMatcher(const QString &pattern) : m_compiled(std::make_unique<Compiled>())
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    m_compiled->pattern.reset(icu::RegexPattern::compile(toUnicode(pattern), 0, where, status));
    if (U_FAILURE(status)) {
        // An empty pattern pointer is what isValid reads as failure.
        m_compiled->pattern.reset();
        consoleNote(QStringLiteral("regular expression does not compile (%1 at offset %2): %3")
                        .arg(QString::fromLatin1(u_errorName(status)))
                        .arg(where.offset)
                        .arg(pattern));
    }
}

RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(RegexMatcher &&) noexcept = default;
RegexMatcher &RegexMatcher::operator=(RegexMatcher &&) noexcept = default;

bool RegexMatcher::isValid() const
{
    // m_compiled itself is null once the object has been moved from, so both pointers are tested.
    return m_compiled && m_compiled->pattern;
}

template <typename Run>
static bool runMatcher(const icu::RegexPattern *pattern, const QString &text, Run run)
{
    if (!pattern)
        return false;
    // The pattern is shared and immutable; each match gets its own matcher, so callers need no lock.
    const icu::UnicodeString input = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    // ICU's matcher refers to input instead of copying it; input is declared first so that it
    // outlives the matcher.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status) || !matcher)
        return false;
    const bool found = run(*matcher, status);
    // An error raised while matching overrides whatever run answered.
    return U_SUCCESS(status) && found;
}

// For the pattern "\d+" and the text "ab12" find answers true, while matches answers false because
// "ab" is left over.
bool RegexMatcher::find(const QString &text) const
{
    if (!isValid())
        return false;
    return runMatcher(m_compiled->pattern.get(), text,
                      [](icu::RegexMatcher &m, UErrorCode &status) { return bool(m.find(0, status)); });
}

bool RegexMatcher::matches(const QString &text) const
{
    if (!isValid())
        return false;
    return runMatcher(m_compiled->pattern.get(), text,
                      [](icu::RegexMatcher &m, UErrorCode &status) { return bool(m.matches(status)); });
}

} // namespace vantro
