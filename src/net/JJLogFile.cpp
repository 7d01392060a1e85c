#include "net/JJLogFile.h"

#include "net/LogFileCut.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/FilePaths.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

namespace vantro {

JJLogFile::JJLogFile() = default;

JJLogFile::~JJLogFile() = default;

namespace {

qint64 floorSeconds(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

} // namespace

JJLogFile &JJLogFile::instance()
{
    static JJLogFile shared;    // made once, thread-safe
    return shared;
}

QString JJLogFile::now()
{
    if (!dateFormatter)
        // "hh" is the 12-hour clock, with no AM/PM marker: the format the log has always had.
        dateFormatter = std::make_unique<DateFormatter>(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    // The stamp shows the time to the second: lines within one second share one
    // formatting, and one look at the time zone (the clock's local time).
    const Clock &clock = *Platform::get().clock;
    const qint64 second = floorSeconds(clock.msecsSinceEpoch());
    if (stampSecond != second || stamp.isEmpty()) {
        stamp = dateFormatter->format(clock.now());
        stampSecond = second;
    }
    return stamp;
}

void JJLogFile::moveOldLogFile2lib()
{
    const std::shared_ptr<FilePaths> paths = Platform::get().paths;
    const QString old = QDir(paths->documentsDir()).filePath(QStringLiteral("log"));
    if (!QFileInfo(old).isDir())
        return;
    QDir().mkpath(paths->libraryDir());
    QDir().rename(old, QDir(paths->libraryDir()).filePath(QStringLiteral("log")));
}

QString JJLogFile::logFilePath()
{
    const std::shared_ptr<FilePaths> paths = Platform::get().paths;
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
    LogFileCut::keepSecondHalf(path);
}

bool JJLogFile::keepOpen(const QString &path)
{
    // One look at the path per line (one stat: the size first, which tells whether
    // it exists too): a file deleted, replaced or rewritten behind our back shows as
    // missing or of another size than the one we kept, and the file is opened afresh
    // (created when missing).
    if (pathInfo.filePath() != path)
        pathInfo.setFile(path);
    else
        pathInfo.refresh();
    const qint64 size = pathInfo.size();
    const bool exists = pathInfo.exists();
    if (file && (!exists || file->fileName() != path || size != fileSize))
        file.reset();
    if (exists && size > maxSize) {
        file.reset();
        cutIfTooLarge(path);
    }
    if (file)
        return true;
    auto opened = std::make_unique<QFile>(path);
    if (!opened->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    fileSize = opened->size();
    file = std::move(opened);
    return true;
}

QString JJLogFile::knownLogFilePath()
{
    // The folders are looked at once for a library folder; keepOpen() looks at the file
    // every line and sends us back here when it cannot open it.
    const QString library = Platform::get().paths->libraryDir();
    if (knownPath.isEmpty() || knownLibrary != library) {
        knownPath = logFilePath();
        knownLibrary = library;
    }
    return knownPath;
}

void JJLogFile::log2fileWithLog(const QString &log)
{
    JJLogFile &self = instance();
    const std::lock_guard<std::mutex> guard(self.lock);
    QString path = self.knownLogFilePath();
    if (path.isEmpty())
        return;
    if (!self.keepOpen(path)) {
        // The folder may have gone behind our back: make it again and try once more.
        self.knownPath.clear();
        path = self.knownLogFilePath();
        if (path.isEmpty() || !self.keepOpen(path))
            return;
    }
    const QString line = self.now() % QLatin1Char(' ') % log % QLatin1Char('\n');
    const qint64 written = self.file->write(line.toUtf8());
    if (written > 0)
        self.fileSize += written;
}

void JJLogFile::reset()
{
    JJLogFile &self = instance();
    const std::lock_guard<std::mutex> guard(self.lock);
    self.file.reset();
    self.fileSize = 0;
    self.pathInfo = QFileInfo();
    self.dateFormatter.reset();
    self.stamp.clear();
    self.knownPath.clear();
    self.knownLibrary.clear();
}

} // namespace vantro
