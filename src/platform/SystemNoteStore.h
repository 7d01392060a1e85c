#pragma once

#include "platform/SystemNoteModel.h"

#include <QList>
#include <QString>

namespace vantro {

// The application's default database of system notes. A note belongs to the
// session token that received it; the token itself is a credential and is never
// stored: the store keeps only its digest (ownerKey) and every lookup compares
// digests. Each write is one transaction. Main thread only.
class SystemNoteStore {
public:
    virtual ~SystemNoteStore() = default;

    // Stores the note under note.token (note.id is ignored); answers its new id, or
    // 0 when it could not be stored.
    virtual qint64 add(const SystemNoteModel &note) = 0;
    // The notes of that session token, newest first (pk descending, a later arrival
    // within the same second first); their token is the one given.
    virtual QList<SystemNoteModel> notesFor(const QString &token) const = 0;
    // Clears isNew on those of the notes that belong to the token; false when the
    // write failed (then none changed).
    virtual bool markRead(const QString &token, const QList<qint64> &ids) = 0;
    // Deletes the note if it belongs to the token; false when the write failed.
    virtual bool remove(const QString &token, qint64 id) = 0;

    // The owner key kept for a session token: SHA-256 of its UTF-8 bytes, lower-case hex.
    static QString ownerKey(const QString &token);
};

} // namespace vantro
