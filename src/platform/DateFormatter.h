#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace vantro {

// An ICU date format of a fixed pattern in a locale ("yyyy-MM-dd-hh-mm-ss" in the
// device's): ICU's meaning of the pattern letters, as the platform's formatter has.
// Making one takes long; keep it. Not safe for two threads at once.
class DateFormatter {
public:
    // localeName: a locale name such as "zh_CN"; empty for the current QLocale's.
    explicit DateFormatter(const QString &pattern, const QString &localeName = QString());
    ~DateFormatter();
    DateFormatter(const DateFormatter &) = delete;
    DateFormatter &operator=(const DateFormatter &) = delete;

    QString format(const QDateTime &time) const;

private:
    struct Format;
    QString m_pattern;
    std::unique_ptr<Format> m_format;   // null when ICU refused the pattern: Qt formats then
};

} // namespace vantro
