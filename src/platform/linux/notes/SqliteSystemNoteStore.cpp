/*
 * Keeps notes in one SQLite table, each row belonging to an owner key made from the note's token.
 * Every operation first asks database() for the connection, which opens the file and makes the
 * table on first use. Writes then run through inTransaction(), which commits or rolls back as a
 * whole; reading needs no transaction. Failures are logged and reach the caller as 0, false or an
 * empty list.
 */
#include "platform/linux/notes/SqliteSystemNoteStore.h"

#include "platform/linux/ModuleSystemNoteStore.h"

#include "platform/Console.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <type_traits>

namespace vantro {

namespace {

// Gives each store its own connection name, since Qt keeps connections in a registry by name;
// atomic, so stores made at the same time still get different numbers.
std::atomic<quint64> g_nextConnection{1};

// id is the key: two notes of one second share pk. AUTOINCREMENT never hands out an
// id again, so a note deleted while a list still shows it cannot be mistaken for a
// newer one.
constexpr const char *createTable =
    "CREATE TABLE IF NOT EXISTS SystemNoteModel ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " pk INTEGER NOT NULL,"
    " msg TEXT,"
    " token TEXT NOT NULL,"
    " isNew INTEGER NOT NULL)";
// Matches the query in notesFor(): rows of one token, ordered by pk. SQLite ends each index entry
// with the row id, here id, so equal pks are in order too.
constexpr const char *createIndex =
    "CREATE INDEX IF NOT EXISTS SystemNoteModel_token_pk ON SystemNoteModel (token, pk)";

void warn(const char *what, const QSqlError &error)
{
    qCWarning(lcConsole).noquote() << "system notes:" << what << error.text();
}

// Runs write inside one transaction; commits when it answers true, else rolls back.
template <class Write>
bool inTransaction(QSqlDatabase db, Write write)
{
    if (!db.isValid())
        return false;       // the reason was told when it would not open
    if (!db.transaction()) {
        warn("no transaction", db.lastError());
        return false;
    }
    // When write answers false the commit is not tried; a failed commit is rolled back as well, so
    // the connection is free for the next transaction.
    if (!write(db) || !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

SqliteSystemNoteStore::SqliteSystemNoteStore(const QString &libraryDir)
    : m_filePath(QDir(libraryDir).filePath(QString::fromLatin1(fileName)))
    // The counter's address tells this copy of the code from the notes module's, which
    // may make connections in the same process (the tests link the store themselves).
    , m_connectionName(QStringLiteral("vantro-notes-%1-%2")
                           .arg(quintptr(&g_nextConnection), 0, 16)
                           .arg(g_nextConnection++))
{
}

SqliteSystemNoteStore::~SqliteSystemNoteStore()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // The false keeps Qt from opening the file only to close it. The handle is a temporary that is
    // gone before removeDatabase(), which wants no handle left in use.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase SqliteSystemNoteStore::database() const
{
    if (m_ready)
        return QSqlDatabase::database(m_connectionName);
    // After a failed opening the connection stays registered, so a later call skips this block and
    // tries again with the same name.
    if (!QSqlDatabase::contains(m_connectionName)) {
        // SQLite creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(m_filePath).absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_filePath);
    }
    // Looking the connection up also opens it, which is why no open() call appears.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName);
    if (!db.isOpen()) {
        warn("cannot open", db.lastError());
        return {};
    }
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(createTable)) || !query.exec(QString::fromLatin1(createIndex))) {
        warn("cannot make the table", query.lastError());
        return {};
    }
    // Set only once both statements have succeeded; until then each call tries the setup again.
    m_ready = true;
    return db;
}

// Answers the new row's id, or 0 on failure. Ids given out by the table start at 1, so 0 cannot be
// taken for a note.
qint64 SqliteSystemNoteStore::add(const SystemNoteModel &note)
{
    qint64 id = 0;
    const bool stored = inTransaction(database(), [&](QSqlDatabase db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO SystemNoteModel (pk, msg, token, isNew) VALUES (?, ?, ?, ?)"));
        query.addBindValue(note.pk);
        // A null message is stored as SQL NULL and an empty one as empty text, so notesFor() can
        // give back the same difference.
        query.addBindValue(note.msg.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note.msg));
        query.addBindValue(ownerKey(note.token));
        query.addBindValue(note.isNew ? 1 : 0);
        if (!query.exec()) {
            warn("cannot add", query.lastError());
            return false;
        }
        id = query.lastInsertId().toLongLong();
        return true;
    });
    // id may already be set when the commit fails, so the result depends on stored and not on id.
    return stored ? id : 0;
}

QList<SystemNoteModel> SqliteSystemNoteStore::notesFor(const QString &token) const
{
    QList<SystemNoteModel> notes;
    const QSqlDatabase db = database();
    if (!db.isValid())
        return notes;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Newest first; notes of the same pk come by falling id, so ids 4 and 5 with pk 100 are listed
    // as 5, 4.
    query.prepare(QStringLiteral(
        "SELECT id, pk, msg, isNew FROM SystemNoteModel WHERE token = ? ORDER BY pk DESC, id DESC"));
    query.addBindValue(ownerKey(token));
    if (!query.exec()) {
        warn("cannot list", query.lastError());
        return notes;
    }
    while (query.next()) {
        SystemNoteModel note;
        note.id = query.value(0).toLongLong();
        note.pk = query.value(1).toLongLong();
        note.msg = query.value(2).isNull() ? QString() : query.value(2).toString();
        note.token = token;
        note.isNew = query.value(3).toLongLong() != 0;
        notes << note;
    }
    return notes;
}

// All or nothing: if the third of three updates fails, the first two are undone. An id that is
// absent or belongs to another token changes no row and is no failure.
bool SqliteSystemNoteStore::markRead(const QString &token, const QList<qint64> &ids)
{
    const QString owner = ownerKey(token);
    return inTransaction(database(), [&](QSqlDatabase db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE SystemNoteModel SET isNew = 0 WHERE id = ? AND token = ?"));
        for (const qint64 id : ids) {
            // Positional binding starts over after each exec(), so the one prepared statement
            // serves every id.
            query.addBindValue(id);
            query.addBindValue(owner);
            if (!query.exec()) {
                warn("cannot mark read", query.lastError());
                return false;
            }
        }
        return true;
    });
}

// True means the statement ran and was committed, even if no row matched. The token in the
// condition keeps one owner from deleting another's note.
bool SqliteSystemNoteStore::remove(const QString &token, qint64 id)
{
    return inTransaction(database(), [&](QSqlDatabase db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM SystemNoteModel WHERE id = ? AND token = ?"));
        query.addBindValue(id);
        query.addBindValue(ownerKey(token));
        if (!query.exec()) {
            warn("cannot delete", query.lastError());
            return false;
        }
        return true;
    });
}

} // namespace vantro

extern "C" __attribute__((visibility("default"))) vantro::SystemNoteStore *vantro_note_store(const QString &libraryDir)
{
    // Each call makes a new store, and the caller must delete it; nothing here keeps a pointer to
    // it.
    return new vantro::SqliteSystemNoteStore(libraryDir);
}

// The entry has the type the platform resolves it as.
static_assert(std::is_same_v<decltype(&vantro_note_store), vantro::NoteStoreEntry>);
