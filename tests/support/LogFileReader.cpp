/*
 * Reads the whole log file anew on each call, so results include what was written since the last
 * one; a file that can't be opened reads as empty.
 */
#include "support/LogFileReader.h"

#include "net/JJLogFile.h"

#include <QFile>

namespace vantro::test {

QByteArray LogFileReader::bytes()
{
    QFile file(JJLogFile::logFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList LogFileReader::lines()
{
    QStringList all = QString::fromUtf8(bytes()).split(QLatin1Char('\n'));
    // A closing line feed leaves an empty last piece: "a", "b" and "" for two lines. An empty file
    // gives just "", hence no lines.
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

QStringList LogFileReader::messages()
{
    QStringList all;
    for (const QString &line : lines()) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        // A line without a blank has no stamp to cut and is kept whole.
        all << (blank < 0 ? line : line.mid(blank + 1));
    }
    return all;
}

bool LogFileReader::contains(const QString &text)
{
    return QString::fromUtf8(bytes()).contains(text);
}

} // namespace vantro::test
