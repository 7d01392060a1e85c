#pragma once

#include <QFileInfo>
#include <QString>

#include <memory>
#include <mutex>

class QFile;

namespace vantro {

class DateFormatter;

// The one log file on the device, "log/y_log.txt" in the library folder: one line
// per message, "<time> <message>\n" in UTF-8. Any thread may write; every write,
// from the size test to the appended line, runs under one lock. File errors never
// reach the caller.
class JJLogFile {
public:
    // Beyond this many bytes the file is cut to its second half before a line is added.
    static constexpr qint64 maxSize = 1048576;

    static void log2fileWithLog(const QString &log);
    // The file's full path; moves an old documents folder first and makes the folder.
    static QString logFilePath();
    // Moves a folder "log" in the documents folder to the library folder; a failed
    // move (the library folder already has one) leaves it where it is.
    static void moveOldLogFile2lib();
    static void reCreate();
    // Closes the file and forgets what was known of it and of the clock's formats; the
    // next line opens it afresh. For tests that must leave nothing behind.
    static void reset();

    ~JJLogFile();

private:
    JJLogFile();
    static JJLogFile &instance();
    QString now();                                  // under lock
    void cutIfTooLarge(const QString &path);        // under lock
    bool keepOpen(const QString &path);             // under lock
    QString knownLogFilePath();                     // under lock

    std::mutex lock;
    std::unique_ptr<DateFormatter> dateFormatter;   // made on first use, then kept
    QString stamp;                                  // the last second's text
    qint64 stampSecond = 0;
    QString knownPath, knownLibrary;                // the file's path, for that library folder
    // The file stays open between lines; its size is what we found plus what we wrote.
    std::unique_ptr<QFile> file;
    qint64 fileSize = 0;
    QFileInfo pathInfo;                             // the path's last look, kept to look again
};

} // namespace vantro
