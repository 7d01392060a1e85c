/*
 * Builds an ICU date format once in the constructor and formats times with it, or through Qt when
 * ICU refused the pattern.
 */
#include "platform/DateFormatter.h"

#include <QLocale>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace vantro {

struct DateFormatter::Format {
    std::unique_ptr<icu::SimpleDateFormat> icu;
};

DateFormatter::DateFormatter(const QString &pattern, const QString &localeName) : m_pattern(pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    const QString name = localeName.isEmpty() ? QLocale().name() : localeName;
    const icu::Locale locale(name.toUtf8().constData());
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString(reinterpret_cast<const char16_t *>(pattern.utf16()), int32_t(pattern.size())), locale,
        status);
    if (U_SUCCESS(status))
        m_format = std::make_unique<Format>(Format{std::move(format)});
}

DateFormatter::~DateFormatter() = default;

QString DateFormatter::format(const QDateTime &time) const
{
    if (!m_format)
        return time.toString(m_pattern);
    icu::UnicodeString text;
    // Both sides count milliseconds since 1970 in UTC. ICU writes the result in its default time
    // zone, whatever zone the QDateTime carries.
    m_format->icu->format(static_cast<UDate>(time.toMSecsSinceEpoch()), text);
    // ICU's buffer need not end in a zero, so the length goes along.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace vantro
