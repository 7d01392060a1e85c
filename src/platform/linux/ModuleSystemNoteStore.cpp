/*
 * Forwards the note operations to a store that the loaded module makes on first use. store() keeps
 * it for later calls; when there is none, the operations answer with 0, an empty list or false.
 */
#include "platform/linux/ModuleSystemNoteStore.h"

#include <utility>

namespace vantro {

ModuleSystemNoteStore::ModuleSystemNoteStore(QString libraryDir)
    : ModuleSystemNoteStore(std::move(libraryDir), LoadableModule::usualPlaces(QLatin1String(kFileName)))
{
}

ModuleSystemNoteStore::ModuleSystemNoteStore(QString libraryDir, QStringList candidates)
    : m_libraryDir(std::move(libraryDir))
    , m_module(std::move(candidates), kNoteStoreEntry,
               QStringLiteral("no system notes are kept: the notes module could not be loaded:"))
{
}

ModuleSystemNoteStore::~ModuleSystemNoteStore() = default;

SystemNoteStore *ModuleSystemNoteStore::store() const
{
    // After a failed load m_store stays empty and the module is asked again at the next call. That
    // is cheap: LoadableModule answers from memory, without another search of the disk.
    if (!m_store) {
        if (const auto entry = reinterpret_cast<NoteStoreEntry>(m_module.entry()))
            m_store.reset(entry(m_libraryDir));
    }
    return m_store.get();
}

qint64 ModuleSystemNoteStore::add(const SystemNoteModel &note)
{
    SystemNoteStore *notes = store();
    return notes ? notes->add(note) : 0;
}

QList<SystemNoteModel> ModuleSystemNoteStore::notesFor(const QString &token) const
{
    SystemNoteStore *notes = store();
    return notes ? notes->notesFor(token) : QList<SystemNoteModel>{};
}

bool ModuleSystemNoteStore::markRead(const QString &token, const QList<qint64> &ids)
{
    SystemNoteStore *notes = store();
    return notes && notes->markRead(token, ids);
}

bool ModuleSystemNoteStore::remove(const QString &token, qint64 id)
{
    SystemNoteStore *notes = store();
    return notes && notes->remove(token, id);
}

} // namespace vantro
