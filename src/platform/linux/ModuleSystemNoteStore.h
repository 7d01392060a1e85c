#pragma once

#include "platform/SystemNoteStore.h"
#include "platform/linux/LoadableModule.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vantro {

// The system notes kept by the notes module (Qt SQL and its SQLite file, as
// SqliteSystemNoteStore), loaded the first time a note is stored or read, so that Qt SQL
// costs nothing at start. Without the module no note is kept: nothing is stored, the
// lists are empty, and the console says why once.
class ModuleSystemNoteStore : public SystemNoteStore {
public:
    static constexpr char kFileName[] = "libvantro_notes.so";

    // The module from the usual places.
    explicit ModuleSystemNoteStore(QString libraryDir);
    ModuleSystemNoteStore(QString libraryDir, QStringList candidates);
    ~ModuleSystemNoteStore() override;

    qint64 add(const SystemNoteModel &note) override;
    QList<SystemNoteModel> notesFor(const QString &token) const override;
    bool markRead(const QString &token, const QList<qint64> &ids) override;
    bool remove(const QString &token, qint64 id) override;

private:
    // The module's store, made on first use; nullptr without the module.
    SystemNoteStore *store() const;

    QString m_libraryDir;
    mutable LoadableModule m_module;
    mutable std::unique_ptr<SystemNoteStore> m_store;
};

// The name of the module's one exported function, which makes a store of the notes file
// in that library folder (the caller owns it).
inline constexpr char kNoteStoreEntry[] = "vantro_note_store";
using NoteStoreEntry = SystemNoteStore *(*)(const QString &libraryDir);

} // namespace vantro
