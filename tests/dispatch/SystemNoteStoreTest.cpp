/*
 * Tests the system-note database at two levels: SqliteSystemNoteStore directly, and
 * ModuleSystemNoteStore, which reaches the same file through a module loaded at run time. The
 * fixture opens a store in the test's library folder, and reopen() closes it and opens a new one
 * there, so what is read afterwards comes from disk. Notes are listed, marked and deleted by their
 * owner's token, and many of the tests are about keeping owners apart. The last ones cover a
 * damaged file and a module that cannot be loaded.
 */
#include "platform/SystemNoteStore.h"
#include "platform/linux/ModuleSystemNoteStore.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "support/BrokenModules.h"
#include "support/ConsoleCapture.h"
#include "support/PlatformTest.h"
#include "support/TempFilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

using namespace vantro;
using namespace vantro::test;

namespace {

class NoteStore : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        reopen();
    }
    // Closes the database before the base class takes down what it set up.
    void TearDown() override
    {
        store.reset();
        PlatformTest::TearDown();
    }

    void reopen()
    {
        // Closes the old store first. The assignment alone would build the new one while the old
        // still had the file open.
        store.reset();
        store = std::make_unique<SqliteSystemNoteStore>(paths().libraryDir());
    }

    // Returns the id the store gave the note, or 0 if it was not stored. The pk is a time in
    // seconds and may repeat; the id tells notes apart. isNew keeps its default.
    qint64 add(qint64 pk, const QString &token, const QString &msg = QStringLiteral("note"))
    {
        SystemNoteModel note;
        note.pk = pk;
        note.msg = msg;
        note.token = token;
        return store->add(note);
    }

    // Keeps the order of the list, so one comparison checks both content and sorting.
    static QList<qint64> pks(const QList<SystemNoteModel> &notes)
    {
        QList<qint64> all;
        for (const SystemNoteModel &note : notes)
            all << note.pk;
        return all;
    }

    // Every byte that the database left in the library folder.
    QByteArray databaseBytes() const
    {
        // Reads every file in the folder because SQLite may keep journal data beside the main
        // file.
        QByteArray all;
        const QDir dir(paths().libraryDir());
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    std::unique_ptr<SqliteSystemNoteStore> store;
};

TEST_F(NoteStore, ListsTheNotesOfOneTokenNewestFirst)
{
    // Added out of order on purpose: T-A's notes arrive as 100, 300, 200, 300, so neither the
    // arrival order nor its reverse gives the expected 300, 300, 200, 100.
    add(100, "T-A", "a1");
    add(300, "T-A", "a3");
    add(250, "T-B", "b");
    add(200, "T-A", "a2");
    add(300, "T-A", "a3 later");            // same second: the later arrival first

    const QList<SystemNoteModel> a = store->notesFor("T-A");
    EXPECT_EQ(pks(a), (QList<qint64>{300, 300, 200, 100}));
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0].msg, "a3 later");
    EXPECT_EQ(a[1].msg, "a3");
    for (const SystemNoteModel &note : a) {
        EXPECT_EQ(note.token, "T-A");
        EXPECT_TRUE(note.isNew);
    }
    EXPECT_EQ(pks(store->notesFor("T-B")), QList<qint64>{250});
    EXPECT_TRUE(store->notesFor("T-a").isEmpty());        // tokens compare exactly
    EXPECT_TRUE(store->notesFor("").isEmpty());
}

TEST_F(NoteStore, KeepsOnlyTheTokensDigestOnDisk)
{
    // Long and unusual, so that the byte search cannot hit it by chance.
    const QString secret = QStringLiteral("T-9f2c41d7-SESSION-SECRET");
    add(1700000000, secret, "保密");
    add(1700000001, "abc", "known digest");
    store.reset();      // closed: everything is in the file

    EXPECT_FALSE(databaseBytes().contains(secret.toUtf8()));
    // Shows that the search looks in the right place: the message is found in plain form, while
    // the token is not.
    EXPECT_TRUE(databaseBytes().contains(QStringLiteral("保密").toUtf8()));

    QStringList owners;
    {
        // A named connection of its own, inside a block, so that db and query are gone before
        // removeDatabase(); Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "note-reader");
        db.setDatabaseName(QDir(paths().libraryDir()).filePath(SqliteSystemNoteStore::fileName));
        ASSERT_TRUE(db.open());
        // Sorting by pk puts the secret's row first and the "abc" row second.
        QSqlQuery query("SELECT token FROM SystemNoteModel ORDER BY pk", db);
        while (query.next())
            owners << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase("note-reader");
    ASSERT_EQ(owners.size(), 2);
    // A SHA-256 digest has 32 bytes, which makes 64 hex digits.
    EXPECT_EQ(owners[0].size(), 64);
    EXPECT_EQ(owners[0], SystemNoteStore::ownerKey(secret));
    // SHA-256 of "abc", in lower-case hex.
    EXPECT_EQ(owners[1], "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    reopen();
    // Callers still pass the plain token; the store derives the digest itself to find the rows.
    EXPECT_EQ(store->notesFor(secret).size(), 1);
}

TEST_F(NoteStore, MarksReadAndDeletesOnlyTheOwnersNotes)
{
    const qint64 a1 = add(100, "T-A");
    const qint64 a2 = add(200, "T-A");
    const qint64 b = add(150, "T-B");

    // True means that the operation ran, not that a note changed: neither id belongs to T-B, and
    // both notes are checked to be there and still new.
    EXPECT_TRUE(store->markRead("T-B", {a1, a2}));      // not B's: unchanged
    EXPECT_TRUE(store->remove("T-B", a1));
    ASSERT_EQ(store->notesFor("T-A").size(), 2);
    EXPECT_TRUE(store->notesFor("T-A")[0].isNew);
    EXPECT_TRUE(store->notesFor("T-A")[1].isNew);

    // A mixed list is no error: a1 and a2 are marked, while b, which belongs to T-B, is passed
    // over.
    EXPECT_TRUE(store->markRead("T-A", {a1, a2, b}));
    for (const SystemNoteModel &note : store->notesFor("T-A"))
        EXPECT_FALSE(note.isNew);
    EXPECT_TRUE(store->notesFor("T-B")[0].isNew);

    EXPECT_TRUE(store->remove("T-A", a2));
    EXPECT_EQ(pks(store->notesFor("T-A")), QList<qint64>{100});
    EXPECT_EQ(pks(store->notesFor("T-B")), QList<qint64>{150});
}

TEST_F(NoteStore, PersistsAcrossAReopenAndNeverReusesAnId)
{
    SystemNoteModel silent;
    silent.pk = 5;
    silent.token = "T-A";                   // no text
    const qint64 first = store->add(silent);
    // 2 to the power of 40 is 1099511627776, so a pk cut to 32 bits would not come back whole.
    const qint64 second = add(1LL << 40, "T-A", "far future");    // beyond 32 bits
    store->markRead("T-A", {first});
    // Deletes the note with the highest id, the very case in which a plain SQLite rowid would be
    // given out again to the next note.
    store->remove("T-A", second);

    reopen();
    const QList<SystemNoteModel> listed = store->notesFor("T-A");
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].id, first);
    EXPECT_EQ(listed[0].pk, 5);
    // The missing text comes back from disk as null and does not turn into an empty one.
    EXPECT_TRUE(listed[0].msg.isNull());
    EXPECT_FALSE(listed[0].isNew);

    const qint64 third = add(1LL << 40, "T-A", "again");
    EXPECT_GT(third, second);       // a list that still shows the deleted note cannot hit this one
    EXPECT_EQ(store->notesFor("T-A")[0].pk, 1LL << 40);
}

TEST_F(NoteStore, AnUnusableFileStoresNothingAndSaysSo)
{
    // Closed first, so that the file can be replaced while no connection holds it.
    store.reset();
    const QString path = QDir(paths().libraryDir()).filePath(SqliteSystemNoteStore::fileName);
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The content matters: SQLite takes an empty file for a new database, but refuses one that
    // does not begin with its header.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    reopen();

    // The constructor does not report the damage; it shows in the results: id 0, an empty list,
    // and false even where a working store returns true for ids it does not have.
    EXPECT_EQ(add(1, "T-A"), 0);
    EXPECT_TRUE(store->notesFor("T-A").isEmpty());
    EXPECT_FALSE(store->markRead("T-A", {1}));
    EXPECT_FALSE(store->remove("T-A", 1));
}

// The program's store: the same notes file, through the notes module loaded on first use.
TEST_F(NoteStore, TheProgramKeepsTheNotesThroughTheModuleInTheSameFile)
{
    ConsoleCapture console;
    ModuleSystemNoteStore program(paths().libraryDir());
    SystemNoteModel note;
    note.pk = 7;
    note.msg = QStringLiteral("系统通知");
    note.token = QStringLiteral("T-A");
    // The id is put back into the note so that it equals the stored one in every field compared
    // below.
    note.id = program.add(note);
    ASSERT_GT(note.id, 0);
    EXPECT_EQ(program.notesFor(QStringLiteral("T-A")), QList<SystemNoteModel>{note});
    // The fixture's store has the same file open all along and sees the module's changes without
    // being reopened.
    EXPECT_EQ(store->notesFor(QStringLiteral("T-A")), QList<SystemNoteModel>{note});
    EXPECT_TRUE(program.markRead(QStringLiteral("T-A"), {note.id}));
    EXPECT_FALSE(store->notesFor(QStringLiteral("T-A"))[0].isNew);
    EXPECT_TRUE(program.remove(QStringLiteral("T-A"), note.id));
    EXPECT_TRUE(store->notesFor(QStringLiteral("T-A")).isEmpty());
    EXPECT_TRUE(console.notes().isEmpty()) << console.notes().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NoteStore, WithoutTheModuleTheProgramKeepsNoNotesAndTheConsoleSaysWhyOnce)
{
    for (const BrokenModule &c : brokenModules(paths().libraryDir(), ModuleSystemNoteStore::kFileName)) {
        SCOPED_TRACE(c.what);
        ConsoleCapture console;
        // The second argument names where to look for the module, so each case meets its own
        // broken one.
        ModuleSystemNoteStore program(paths().libraryDir(), {c.path});
        SystemNoteModel note;
        note.pk = 7;
        note.token = QStringLiteral("T-A");
        // The same answers as for a damaged file, so callers need not tell the two failures apart.
        EXPECT_EQ(program.add(note), 0);
        EXPECT_TRUE(program.notesFor(QStringLiteral("T-A")).isEmpty());
        EXPECT_FALSE(program.markRead(QStringLiteral("T-A"), {1}));
        EXPECT_FALSE(program.remove(QStringLiteral("T-A"), 1));
        // Read through the working store, this shows that add() did not reach the file by some
        // other way.
        EXPECT_TRUE(store->notesFor(QStringLiteral("T-A")).isEmpty());

        // Four calls, one line: the failure is reported once for each store object, and the loop
        // makes a new one for each case.
        ASSERT_EQ(console.notes().size(), 1) << console.notes().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(console.notes().first().contains(QStringLiteral("no system notes are kept")));
        EXPECT_TRUE(console.notes().first().contains(c.path));
    }
}

} // namespace
