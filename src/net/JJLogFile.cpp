#include "net/JJLogFile.h"

#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace vantro {

// "hh" is the 12-hour clock, with no AM/PM marker: the format the log has always had.
class JJLogFile::DateFormatter {
public:
    DateFormatter()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale(QLocale().name().toUtf8().constData());
        m_format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"yyyy-MM-dd-hh-mm-ss"), locale,
                                                           status);
        if (U_FAILURE(status))
            m_format.reset();
    }

    QString format(const QDateTime &time) const
    {
        if (!m_format)
            return time.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
        icu::UnicodeString text;
        m_format->format(static_cast<UDate>(time.toMSecsSinceEpoch()), text);
        return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    }

private:
    std::unique_ptr<icu::SimpleDateFormat> m_format;
};

JJLogFile::JJLogFile() = default;

JJLogFile::~JJLogFile() = default;

JJLogFile &JJLogFile::instance()
{
    static JJLogFile shared;    // made once, thread-safe
    return shared;
}

QString JJLogFile::now()
{
    if (!dateFormatter)
        dateFormatter = std::make_unique<DateFormatter>();
    const std::shared_ptr<Clock> clock = Platform::get().clock;
    return dateFormatter->format(clock ? clock->now() : QDateTime::currentDateTime());
}

void JJLogFile::moveOldLogFile2lib()
{
    const std::shared_ptr<FilePaths> paths = Platform::get().paths;
    if (!paths)
        return;
    const QString old = QDir(paths->documentsDir()).filePath(QStringLiteral("log"));
    if (!QFileInfo(old).isDir())
        return;
    QDir().mkpath(paths->libraryDir());
    QDir().rename(old, QDir(paths->libraryDir()).filePath(QStringLiteral("log")));
}

QString JJLogFile::logFilePath()
{
    const std::shared_ptr<FilePaths> paths = Platform::get().paths;
    if (!paths)
        return {};
    moveOldLogFile2lib();
    const QString folder = QDir(paths->libraryDir()).filePath(QStringLiteral("log"));
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("y_log.txt"));
}

void JJLogFile::reCreate()
{
    const QString path = logFilePath();
    if (!path.isEmpty())
        QFile::remove(path);
}

void JJLogFile::cutIfTooLarge(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() <= maxSize)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QFile::remove(path);
        return;
    }
    // Bytes that are not UTF-8 become replacement characters: the rest of the log stays.
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The middle counts UTF-16 units; when it falls between the two halves of a
    // surrogate pair, the kept text starts after the pair.
    qsizetype start = text.size() / 2;
    if (start > 0 && start < text.size() && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
        ++start;
    // The kept half goes to a new file that then takes the old one's place, so a
    // crash in between leaves the whole old log rather than none.
    QSaveFile kept(path);
    if (!kept.open(QIODevice::WriteOnly))
        return;
    kept.write(QStringView(text).mid(start).toUtf8());
    kept.commit();
}

void JJLogFile::log2fileWithLog(const QString &log)
{
    JJLogFile &self = instance();
    const std::lock_guard<std::mutex> guard(self.lock);
    const QString path = logFilePath();
    if (path.isEmpty())
        return;
    self.cutIfTooLarge(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((self.now() + QLatin1Char(' ') + log + QLatin1Char('\n')).toUtf8());
}

} // namespace vantro
