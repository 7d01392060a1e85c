#include "net/JJLogFile.h"
#include "net/LogMessage.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/TempFilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <thread>

using namespace vantro;
using vantro::test::LogFileReader;

namespace {

class LogFile : public test::PlatformTest {
protected:
    QString libraryLog() const { return QDir(paths().libraryDir()).filePath("log/y_log.txt"); }
    QString documentsLog() const { return QDir(paths().documentsDir()).filePath("log/y_log.txt"); }

    // A failed ASSERT in here leaves this helper but not the test that called it, so the test runs
    // on and fails at its own comparison.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The marker keeps a missing file apart from an empty one, which would otherwise both read as
    // no bytes.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// The fixture's starting time as a line prefix, 20 bytes with its space. It holds as long as a
// test does not set the clock.
const QByteArray stamp = "2024-01-15-09-00-00 ";

} // namespace

TEST_F(LogFile, FirstWriteMakesTheFolderAndAppendsTimedLines)
{
    ASSERT_FALSE(QFileInfo::exists(QDir(paths().libraryDir()).filePath("log")));
    EXPECT_EQ(JJLogFile::logFilePath(), libraryLog());

    clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(15, 4, 9)));
    VANTRO_LOG(QStringLiteral("收到推送:%1").arg("{}"));
    const int line = __LINE__ - 1;
    clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(3, 4, 9)));
    JJLogFile::log2fileWithLog("second");
    clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(0, 30, 0)));
    JJLogFile::log2fileWithLog("third");
    clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(0, 30, 0, 999)));
    JJLogFile::log2fileWithLog("same second");
    clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(0, 30, 1)));
    JJLogFile::log2fileWithLog("next second");
    clock().setNow(QDateTime(QDate(2024, 3, 6), QTime(0, 30, 1)));
    JJLogFile::log2fileWithLog("same time next day");

    // The 12-hour clock without a marker: 15:04 and 03:04 read the same, midnight is 12.
    EXPECT_EQ(QString::fromUtf8(read(libraryLog())),
              QStringLiteral("2024-03-05-03-04-09 LogFile_FirstWriteMakesTheFolderAndAppendsTimedLines_Test::TestBody "
                             "[Line %1] 收到推送:{}\n"
                             "2024-03-05-03-04-09 second\n"
                             "2024-03-05-12-30-00 third\n"
                             "2024-03-05-12-30-00 same second\n"
                             "2024-03-05-12-30-01 next second\n"
                             "2024-03-06-12-30-01 same time next day\n")
                  .arg(line));
}

// The size is checked before the new line is added, and a file of exactly maxSize is still left
// whole. It can therefore end up longer than the limit by one line; the next write then cuts it.
TEST_F(LogFile, AFileBeyondTheLimitIsCutToItsSecondHalfFirst)
{
    QByteArray ascii;
    for (int i = 0; ascii.size() < JJLogFile::maxSize; ++i)
        ascii += QByteArray::number(i % 10);
    ASSERT_EQ(ascii.size(), JJLogFile::maxSize);

    write(libraryLog(), ascii);
    JJLogFile::log2fileWithLog("at the limit");
    EXPECT_EQ(read(libraryLog()), ascii + stamp + "at the limit\n");

    const QByteArray over = ascii + "x";
    write(libraryLog(), over);
    JJLogFile::log2fileWithLog("over it");
    EXPECT_EQ(read(libraryLog()), over.mid(over.size() / 2) + stamp + "over it\n");
}

TEST_F(LogFile, TheCutCountsCharactersNotBytes)
{
    struct Case {
        const char *name;
        QString text;
        qsizetype keptFrom;      // UTF-16 index
        bool halfTheBytes = true;   // characters of one width
    };
    const QString chinese = QStringLiteral("中文日志\n").repeated(80661);            // 3-byte characters and line feeds
    const QString accents = QStringLiteral("é").repeated(524289);                      // 2-byte characters
    const QString emoji = QStringLiteral("a") + QStringLiteral("😀").repeated(262146); // middle inside a pair
    // Characters of one to four bytes in an irregular order, so that they fall at
    // every alignment to the file's bytes.
    const QString widths[] = {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("中"), QStringLiteral("😀")};
    QString mixed;
    for (quint32 seed = 1; mixed.size() < 1200000; seed = seed * 1103515245u + 12345u)
        mixed += widths[(seed >> 16) % 4];
    const Case cases[] = {
        {"three-byte", chinese, chinese.size() / 2},
        {"two-byte", accents, accents.size() / 2},
        {"surrogate pair", emoji, emoji.size() / 2 + 1},
        {"mixed widths", mixed, mixed.size() / 2 + (mixed.at(mixed.size() / 2).isLowSurrogate() ? 1 : 0), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.text.toUtf8();
        ASSERT_GT(bytes.size(), JJLogFile::maxSize);
        write(libraryLog(), bytes);
        JJLogFile::log2fileWithLog("next");
        const QByteArray after = read(libraryLog());
        EXPECT_EQ(after, c.text.mid(c.keptFrom).toUtf8() + stamp + "next\n");
        if (c.halfTheBytes) {
            EXPECT_NEAR(double(after.size()), bytes.size() / 2.0, 30.0);
        }
    }
    // The kept text of the three-byte case starts in the middle of a line.
    EXPECT_FALSE(chinese.mid(chinese.size() / 2).startsWith(u"中文日志"));
}

TEST_F(LogFile, AFileFarBeyondTheLimitIsCutToItsSecondHalf)
{
    // 200 MB left by something else: zeros, which are text too, a line at the middle
    // and one at the end, written in no time as a sparse file.
    const qint64 size = 200 * 1024 * 1024;
    {
        QDir().mkpath(QFileInfo(libraryLog()).path());
        QFile file(libraryLog());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
        ASSERT_TRUE(file.seek(size / 2));
        file.write("middle\n");
        ASSERT_TRUE(file.seek(size - 5));
        file.write("tail\n");
    }
    JJLogFile::log2fileWithLog("next");

    QFile kept(libraryLog());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray last = stamp + "next\n";
    EXPECT_EQ(kept.size(), size / 2 + last.size());
    EXPECT_EQ(kept.read(7), "middle\n");
    EXPECT_EQ(kept.read(1), QByteArray(1, '\0'));
    ASSERT_TRUE(kept.seek(kept.size() - last.size() - 5));
    EXPECT_EQ(kept.readAll(), "tail\n" + last);
}

TEST_F(LogFile, AFileThatIsNotUtf8IsDeletedAtTheCutAndBeginsWithTheNewLine)
{
    const QByteArray a(600000, 'a'), b(600000, 'b');
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"bad bytes in both halves", a + "\xff\xfe broken \xc3" + b + "\xff end\n"},
        {"one bad byte in the half that would go", a + "\xff" + b},
        {"one bad byte in the half that would stay", a + b + "\xff"},
        {"a lone continuation byte", a + "\x80" + b},
        {"a sequence cut by the end of the file", a + b + "\xe4\xb8"},
        {"an overlong encoding", a + "\xc0\xaf" + b},
        {"an encoded surrogate", a + "\xed\xa0\x80" + b},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(libraryLog(), c.bytes);
        JJLogFile::log2fileWithLog("after");
        EXPECT_EQ(read(libraryLog()), stamp + "after\n");
    }
}

// The old folder is moved, not copied, by the first write, and the new line goes after the lines
// it already held.
TEST_F(LogFile, AnOldDocumentsFolderMovesToTheLibrary)
{
    write(documentsLog(), "old line\n");
    JJLogFile::log2fileWithLog("new line");
    EXPECT_FALSE(QFileInfo::exists(QDir(paths().documentsDir()).filePath("log")));
    EXPECT_EQ(read(libraryLog()), "old line\n" + stamp + "new line\n");
}

// A library folder that already exists wins: the old one is neither merged into it nor deleted,
// also not by a second write.
TEST_F(LogFile, WithBothFoldersTheLibraryOneIsWrittenAndTheOldOneStays)
{
    write(documentsLog(), "documents\n");
    write(libraryLog(), "library\n");
    JJLogFile::log2fileWithLog("one");
    JJLogFile::log2fileWithLog("two");
    EXPECT_EQ(read(documentsLog()), "documents\n");
    EXPECT_EQ(read(libraryLog()), "library\n" + stamp + "one\n" + stamp + "two\n");
}

TEST_F(LogFile, ReCreateDeletesTheFileAndFileErrorsStaySilent)
{
    JJLogFile::log2fileWithLog("one");
    JJLogFile::reCreate();
    EXPECT_FALSE(QFileInfo::exists(libraryLog()));
    JJLogFile::log2fileWithLog("two");
    EXPECT_EQ(read(libraryLog()), stamp + "two\n");

    // A file where the folder should be: nothing can be written, nothing breaks.
    QDir(QDir(paths().libraryDir()).filePath("log")).removeRecursively();
    // A plain file now has the folder's name, so the folder cannot be created. Both logging and
    // reCreate() must return quietly and leave that file untouched.
    write(QDir(paths().libraryDir()).filePath("log"), "not a folder");
    JJLogFile::log2fileWithLog("lost");
    JJLogFile::reCreate();
    EXPECT_EQ(read(QDir(paths().libraryDir()).filePath("log")), "not a folder");
}

TEST_F(LogFile, WritersOnTwoThreadsNeverTearALineEvenAcrossCuts)
{
    // Long messages, so that the file passes the limit and is cut several times.
    const QString body = QStringLiteral("数据").repeated(700);
    // One line is about 4.2 kB, so the 800 lines from both writers come to more than 3 MB.
    auto writer = [&](QChar who) {
        for (int i = 0; i < 400; ++i)
            JJLogFile::log2fileWithLog(QStringLiteral("%1-%2 %3 end").arg(who).arg(i).arg(body));
    };
    std::thread a(writer, QLatin1Char('A'));
    std::thread b(writer, QLatin1Char('B'));
    a.join();
    b.join();

    const QStringList lines = LogFileReader::lines();
    ASSERT_GT(lines.size(), 10);
    // A cut comes before the append, so the file can exceed the limit by one line at most, and a
    // line here is shorter than 5000 bytes.
    EXPECT_LE(LogFileReader::bytes().size(), JJLogFile::maxSize + 5000);
    const QRegularExpression whole(QStringLiteral("^2024-01-15-09-00-00 ([AB])-(\\d+) (数据){700} end$"));
    // The first line may be the tail of one that a cut went through.
    // A cut drops only the oldest lines: what is left of each writer runs without a gap to its last line.
    QMap<QChar, QList<int>> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = whole.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << "line " << i << ": " << lines[i].left(60).toStdString();
        seen[match.captured(1).at(0)] << match.captured(2).toInt();
    }
    // A writer that ran well ahead of the other may have been cut away whole.
    ASSERT_FALSE(seen.isEmpty());
    for (const QChar who : seen.keys()) {
        const QList<int> numbers = seen.value(who);
        // Each writer ends at 399, so the expected numbers count back from there: with 150 lines
        // left they run from 250 to 399. A lost or reordered line breaks the sequence.
        for (qsizetype i = 0; i < numbers.size(); ++i)
            ASSERT_EQ(numbers[i], 400 - numbers.size() + i) << QString(who).toStdString();
    }
}

TEST_F(LogFile, AFileRemovedOrReplacedBehindOurBackIsWrittenAfresh)
{
    JJLogFile::log2fileWithLog("one");
    ASSERT_TRUE(QFile::remove(libraryLog()));
    JJLogFile::log2fileWithLog("two");
    EXPECT_EQ(read(libraryLog()), stamp + "two\n");

    write(libraryLog() + ".new", "other\n");
    ASSERT_TRUE(QFile::remove(libraryLog()));
    ASSERT_TRUE(QFile::rename(libraryLog() + ".new", libraryLog()));
    JJLogFile::log2fileWithLog("three");
    EXPECT_EQ(read(libraryLog()), "other\n" + stamp + "three\n");

    // Rewritten in place, shorter or longer: the next line follows what is there now.
    for (const QByteArray &now : {QByteArray("x\n"), QByteArray(5000, 'y') + '\n'}) {
        QFile same(libraryLog());
        ASSERT_TRUE(same.open(QIODevice::WriteOnly | QIODevice::Truncate));
        same.write(now);
        same.close();
        JJLogFile::log2fileWithLog("after");
        EXPECT_EQ(read(libraryLog()), now + stamp + "after\n");
    }

    // Grown past the limit by another writer between two lines: cut before the next.
    {
        QFile same(libraryLog());
        ASSERT_TRUE(same.open(QIODevice::WriteOnly | QIODevice::Append));
        same.write(QByteArray(JJLogFile::maxSize, 'z'));
    }
    const QByteArray grown = read(libraryLog());
    JJLogFile::log2fileWithLog("cut");
    EXPECT_EQ(read(libraryLog()), grown.mid(grown.size() / 2) + stamp + "cut\n");

    // The whole folder gone: it is made again for the next line.
    ASSERT_TRUE(QDir(QFileInfo(libraryLog()).path()).removeRecursively());
    JJLogFile::log2fileWithLog("four");
    EXPECT_EQ(read(libraryLog()), stamp + "four\n");
}
