#pragma once

#include "platform/SystemNoteStore.h"

#include <QString>

class QSqlDatabase;

namespace vantro {

// System notes in an SQLite file through Qt SQL; every value goes in as a bound
// parameter. The file is opened on first use and its table made when missing.
class SqliteSystemNoteStore : public SystemNoteStore {
public:
    // The file's name inside the library folder.
    static constexpr const char *fileName = "default.sqlite";

    explicit SqliteSystemNoteStore(const QString &libraryDir);
    ~SqliteSystemNoteStore() override;
    SqliteSystemNoteStore(const SqliteSystemNoteStore &) = delete;
    SqliteSystemNoteStore &operator=(const SqliteSystemNoteStore &) = delete;

    qint64 add(const SystemNoteModel &note) override;
    QList<SystemNoteModel> notesFor(const QString &token) const override;
    bool markRead(const QString &token, const QList<qint64> &ids) override;
    bool remove(const QString &token, qint64 id) override;

    QString filePath() const { return m_filePath; }

private:
    // The open connection with its table, or an invalid one when it cannot be had.
    QSqlDatabase database() const;

    QString m_filePath;
    QString m_connectionName;
    mutable bool m_ready = false;
};

} // namespace vantro
