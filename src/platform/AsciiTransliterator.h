#pragma once

#include <QString>

#include <memory>

namespace vantro {

// Reduces a text to ASCII the way the platform does for header values: other
// scripts spelled in Latin letters, accents dropped, whatever is left removed
// ("车主Ünïcode" -> "che zhuUnicode"). The ICU transliterator is made on the first
// text that needs it and kept, and the last answer is remembered, as header texts
// rarely change. Not safe for two threads at once.
class AsciiTransliterator {
public:
    AsciiTransliterator();
    ~AsciiTransliterator();
    AsciiTransliterator(const AsciiTransliterator &) = delete;
    AsciiTransliterator &operator=(const AsciiTransliterator &) = delete;

    QString toAscii(const QString &text);

private:
    struct Rules;
    QString transliterated(const QString &text);

    std::unique_ptr<Rules> m_rules;
    bool m_rulesTried = false;
    QString m_lastText;
    QString m_lastAscii;
};

} // namespace vantro
