/*
 * Sets up the surroundings of the dispatch tests: fakes for app state, sound and map, a real
 * SQLite note store, and observers that record the posted notifications. The fixture keeps its own
 * pointer to each part it puts on the platform, so tests can steer and inspect the same objects
 * the code under test uses.
 */
#include "dispatch/DispatchFixture.h"

#include "orders/BaiduMapUtil.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "session/LocationManager.h"
#include "session/MyMusicPlayer.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempFilePaths.h"
#include "ui/QTAlertViewUtil.h"

namespace vantro::test {

DispatchFixture::DispatchFixture() = default;

DispatchFixture::~DispatchFixture() = default;

void DispatchFixture::SetUp()
{
    // Goes first, because the note store below is created in the directory that paths() names.
    StandInFixture::SetUp();
    appState = std::make_shared<FakeAppState>();
    appState->setState(AppState::State::Active);
    sound = std::make_shared<FakeSoundPlayer>();
    map = std::make_shared<FakeMapClient>();
    notes = std::make_shared<SqliteSystemNoteStore>(paths().libraryDir());

    Platform &platform = Platform::get();
    platform.appState = appState;
    platform.sound = sound;
    platform.map = map;
    platform.notes = notes;

    for (const char *name : {"kNoteLogout", "kNoteReceOrder", "kNoteCancelOrder", "kNoteSystemNote"})
        notifications().addObserver(&m_observer, QString::fromLatin1(name), [this, name](const QVariantMap &info) {
            // Recorded before onPost is called, so the callback already finds its own notification
            // as the last entry.
            posted << Posted{QString::fromLatin1(name), info};
            if (onPost)
                onPost(posted.last());
        });
}

void DispatchFixture::TearDown()
{
    // Cleared first, so a notification posted during the tear-down cannot call into a test whose
    // local variables are gone.
    onPost = nullptr;
    Platform::get().notes.reset();
    notes.reset();
    StandInFixture::TearDown();
}

QVariantMap DispatchFixture::payload(const QString &from)
{
    // Only the sender varies; the message id is the same in each payload.
    return {{QStringLiteral("from"), from}, {QStringLiteral("_j_msgid"), 20000001}};
}

QStringList DispatchFixture::postedNames() const
{
    QStringList names;
    for (const Posted &p : posted)
        names << p.name;
    return names;
}

void DispatchFixture::reopenNotes()
{
    // Both pointers must be dropped before the new store is made, otherwise the old one would
    // still be open on the same directory. What the new store returns then comes from disk and not
    // from memory.
    Platform::get().notes.reset();
    notes.reset();
    notes = std::make_shared<SqliteSystemNoteStore>(paths().libraryDir());
    Platform::get().notes = notes;
}

} // namespace vantro::test
