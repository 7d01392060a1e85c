/*
 * Turns text into plain ASCII with ICU, returning ASCII input as it is and remembering the last
 * conversion.
 */
#include "platform/AsciiTransliterator.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace vantro {

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

struct AsciiTransliterator::Rules {
    std::unique_ptr<icu::Transliterator> icu;
};

AsciiTransliterator::AsciiTransliterator() = default;

AsciiTransliterator::~AsciiTransliterator() = default;

QString AsciiTransliterator::toAscii(const QString &text)
{
    if (isAscii(text))
        return text;
    // m_lastText starts empty, but empty text has already returned above, so this cannot match
    // before a first conversion.
    if (text == m_lastText)
        return m_lastAscii;
    m_lastText = text;
    m_lastAscii = transliterated(text);
    return m_lastAscii;
}

QString AsciiTransliterator::transliterated(const QString &text)
{
    if (!m_rulesTried) {
        // Set before the attempt, so a failed creation is not repeated on every call.
        m_rulesTried = true;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> latin(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Any-Latin; Latin-ASCII; [:^ASCII:] Remove"), UTRANS_FORWARD, status));
        if (U_SUCCESS(status) && latin)
            m_rules = std::make_unique<Rules>(Rules{std::move(latin)});
    }
    // Without ICU's rules the other characters are dropped: "é1" becomes "1".
    if (!m_rules) {
        QString kept;
        for (const QChar c : text)
            if (c.unicode() < 0x80)
                kept += c;
        return kept;
    }
    // Both sides hold UTF-16, so the units pass over unconverted. The result is copied out because
    // buffer ends with this call.
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
    m_rules->icu->transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}

} // namespace vantro
