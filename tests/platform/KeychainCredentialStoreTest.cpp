/*
 * Tests how the password store loads, orders its writes and gives up. KeychainLoading drives a
 * subclass whose read ends only when the test answers it, with time moved by hand, so that silence
 * and the 10-second bound are played without waiting. RealKeychain uses the secret store itself
 * under the Qt clock: its round trip is skipped unless the keyring variable is set, and the case
 * without a secret store runs this same binary again as a child with no session bus. A real store
 * must be flushed or destroyed before another instance is asked what was kept.
 */
#include "platform/Platform.h"
#include "platform/linux/KeychainCredentialStore.h"
#include "platform/linux/QtClock.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using vantro::KeychainCredentialStore;

namespace {

const QString kService = QStringLiteral("com.kelmar.vantro.tests");
// A service of its own, so that what the round-trip test writes cannot show up in the last check
// of the test without a bus.
const QString kNoBusService = QStringLiteral("com.kelmar.vantro.tests.nobus");
// A space, punctuation and non-ASCII letters, which a wrong quoting or encoding step on the way
// would change.
const QString kPassword = QStringLiteral("pa ss:wörd&密码=1");

// Only the variable's presence counts: set to nothing or to 0, it still switches the keyring tests
// on.
bool keyringTest()
{
    return qEnvironmentVariableIsSet("VANTRO_KEYRING_TEST");
}

// Whether any file below dir holds the text (as UTF-8).
bool anyFileHolds(const QString &dir, const QString &text)
{
    // An unset XDG variable arrives here as an empty string and counts as no place to search.
    if (dir.isEmpty())
        return false;
    const QByteArray needle = text.toUtf8();
    // Without Hidden the iterator would pass over dot files and dot directories, where programs
    // often keep their settings.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return true;
    }
    // Files that could not be opened were passed over, so this speaks only for the readable ones.
    return false;
}

// A new instance has nothing in memory and must load, so the result is what the secret store kept.
// The check is an EXPECT because ASSERT works only in functions that return void.
QString storedIn(const QString &service)
{
    KeychainCredentialStore store(service);
    EXPECT_TRUE(store.load());
    return store.password();
}

// The secret store's side scripted: a read that answers only when the test says so,
// and the writes recorded, each answered at once. What cannot run here is a secret
// store that stays silent.
class ScriptedKeychain : public KeychainCredentialStore {
public:
    using KeychainCredentialStore::ReadResult;

    ScriptedKeychain() : KeychainCredentialStore(kService) {}

    // Ends the read from the test's side; called after the bound has passed, it plays an answer
    // that comes too late.
    void answerRead(ReadResult result, const QString &text = {}) { readFinished(result, text, QStringLiteral("scripted")); }

    int reads = 0;
    QStringList changes;    // "write:<text>" or "remove", in the order they reached the store

protected:
    // Only counts. The read stays open until answerRead() or the bound on the clock ends it.
    void startRead() override { ++reads; }
    void startChange(const Change &change) override
    {
        changes << (change.remove ? QStringLiteral("remove") : QStringLiteral("write:") + change.text);
        // Success is reported before this returns, so a test sees queued changes through without
        // running an event loop.
        changeFinished(change, true, {});
    }
};

using ReadResult = ScriptedKeychain::ReadResult;

class KeychainLoading : public vantro::test::PlatformTest {
protected:
    ScriptedKeychain store;
    int answered = 0;

    // Adds one waiter a call, so two calls before the answer raise the count by two.
    void waitForLoad()
    {
        store.whenLoaded([this] { ++answered; });
    }
};

// The real secret store, with the program's real clock for its bounds.
class RealKeychain : public ::testing::Test {
protected:
    // The clock sits in the process-wide Platform, so it is put in before each test and taken out
    // after it, when the stores local to the test body are gone.
    void SetUp() override { vantro::Platform::get().clock = std::make_shared<vantro::QtClock>(); }
    void TearDown() override { vantro::Platform::get().clock.reset(); }
};

} // namespace

TEST_F(KeychainLoading, StartingReturnsAtOnceAndWaitersAreAnsweredWhenTheReadEnds)
{
    store.startLoading();
    EXPECT_EQ(store.reads, 1);
    EXPECT_FALSE(store.isLoaded());
    waitForLoad();
    waitForLoad();
    EXPECT_EQ(answered, 0) << "nothing waits inside startLoading()";

    store.answerRead(ReadResult::Found, QStringLiteral("saved"));
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(store.isAvailable());
    EXPECT_EQ(store.password(), "saved");
    waitForLoad();
    EXPECT_EQ(answered, 3) << "once loaded, at once";

    // This reaches the 10-second bound, but the read has already ended, so the waiters must not be
    // called again.
    clock().advance(10'000);
    EXPECT_EQ(answered, 3) << "the bound answers nobody twice";
    store.startLoading();
    EXPECT_EQ(store.reads, 1) << "read once";
}

TEST_F(KeychainLoading, ASilentSecretStoreIsGivenUpAtTheBoundOnThePlatformClock)
{
    waitForLoad();      // also starts the read
    EXPECT_EQ(store.reads, 1);
    // Set while the read is still open, so it can only be queued; giving up has to drop it.
    store.setPassword(QStringLiteral("typed"));
    // One millisecond short of the bound, then exactly on it: at 9,999 ms nobody is answered, at
    // 10,000 ms the waiter is.
    clock().advance(10'000 - 1);
    EXPECT_EQ(answered, 0);
    clock().advance(1);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(store.isLoaded());
    EXPECT_FALSE(store.isAvailable());
    // The typed text goes with the queue, so password() does not offer one that was kept nowhere.
    EXPECT_TRUE(store.password().isEmpty());
    EXPECT_FALSE(store.hasPendingWrites()) << "nothing can reach a store that does not answer";

    // A late answer changes nothing; later writes are kept nowhere.
    store.answerRead(ReadResult::Found, QStringLiteral("saved"));
    EXPECT_FALSE(store.isAvailable());
    store.setPassword(QStringLiteral("again"));
    EXPECT_TRUE(store.password().isEmpty());
    EXPECT_TRUE(store.changes.isEmpty());
}

TEST_F(KeychainLoading, WritesMadeWhileTheReadRunsWinOverWhatItFinds)
{
    // expected is the password after the read has ended; reached lists the changes that got to the
    // store, in order.
    struct Case {
        const char *name;
        std::function<void(ScriptedKeychain &)> change;
        ReadResult read;
        QString expected;
        QStringList reached;
    };
    const std::vector<Case> cases = {
        {"a write over a found entry", [](ScriptedKeychain &s) { s.setPassword(QStringLiteral("new")); },
         ReadResult::Found, QStringLiteral("new"), {QStringLiteral("write:new")}},
        {"a removal over a found entry", [](ScriptedKeychain &s) { s.removePassword(); }, ReadResult::Found, QString(),
         {QStringLiteral("remove")}},
        {"a write then a removal", [](ScriptedKeychain &s) {
             s.setPassword(QStringLiteral("new"));
             s.removePassword();
         },
         ReadResult::NotFound, QString(), {QStringLiteral("write:new"), QStringLiteral("remove")}},
        {"a write over a store that then fails", [](ScriptedKeychain &s) { s.setPassword(QStringLiteral("new")); },
         ReadResult::Failed, QString(), {}},
        {"no change: what the read finds", [](ScriptedKeychain &) {}, ReadResult::Found, QStringLiteral("old"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A store for each row, since a store reads once and its list of changes would carry over.
        ScriptedKeychain s;
        s.startLoading();
        c.change(s);
        EXPECT_TRUE(s.changes.isEmpty()) << "the read goes first";
        // "old" is handed over with every result. For Found with "new" queued, the password is
        // "new" and "write:new" reaches the store; for Failed, the queued write is dropped and
        // both stay empty.
        s.answerRead(c.read, QStringLiteral("old"));
        EXPECT_EQ(s.password(), c.expected);
        EXPECT_EQ(s.changes, c.reached);
        EXPECT_FALSE(s.hasPendingWrites());
    }
}

TEST_F(RealKeychain, KeepsThePasswordInTheSecretStoreAcrossInstancesInWriteOrder)
{
    if (!keyringTest())
        GTEST_SKIP() << "needs the private gnome-keyring of scripts/with-keyring.sh";
    {
        KeychainCredentialStore store(kService);
        ASSERT_TRUE(store.load());
        store.removePassword();                 // whatever an earlier run left
        store.setPassword(QStringLiteral("first"));
        store.setPassword(kPassword);
        EXPECT_EQ(store.password(), kPassword); // at once, before the secret store has it
        EXPECT_TRUE(store.hasPendingWrites());
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(storedIn(kService), kPassword);

    {
        KeychainCredentialStore store(kService);
        ASSERT_TRUE(store.load());
        EXPECT_EQ(store.password(), kPassword);
        store.setPassword(QStringLiteral("second"));
        // Queued behind the write of "second": if the two changed places on the way, the next
        // instance would find that text.
        store.removePassword();
        EXPECT_TRUE(store.password().isEmpty());
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(storedIn(kService).isEmpty());

    {
        // Written before quitting without an explicit flush: the store sees it out.
        KeychainCredentialStore store(kService);
        ASSERT_TRUE(store.load());
        store.setPassword(kPassword);
    }
    EXPECT_EQ(storedIn(kService), kPassword);
    KeychainCredentialStore cleanup(kService);
    cleanup.load();
    cleanup.removePassword();
    EXPECT_TRUE(cleanup.flush());
}

// Run in a child process whose environment has no session bus (see below).
TEST_F(RealKeychain, DISABLED_ChildWithoutSessionBus)
{
    KeychainCredentialStore store(kNoBusService);
    EXPECT_FALSE(store.load(20000));
    EXPECT_FALSE(store.isAvailable());
    store.setPassword(kPassword);
    EXPECT_TRUE(store.password().isEmpty());
    EXPECT_FALSE(store.hasPendingWrites());
    // True means that no write is left to wait for, not that the password was stored.
    EXPECT_TRUE(store.flush(1000));
    QCoreApplication::processEvents();
    // If set, these two are inherited from the parent and may point outside the temporary home,
    // which the parent searches itself.
    EXPECT_FALSE(anyFileHolds(qEnvironmentVariable("XDG_CONFIG_HOME"), kPassword));
    EXPECT_FALSE(anyFileHolds(qEnvironmentVariable("XDG_DATA_HOME"), kPassword));
}

TEST_F(RealKeychain, StoresNothingAnywhereWithoutASecretStore)
{
    if (keyringTest()) {
        // Clears what an earlier run may have left, so that the last check tells only of this run.
        KeychainCredentialStore store(kNoBusService);
        ASSERT_TRUE(store.load());
        store.removePassword();
        ASSERT_TRUE(store.flush());
    }

    // The secret store is reached over the session bus and the bus connection is
    // shared by the whole process, so the machine without one is a child process.
    QTemporaryDir runtimeDir, home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DISPLAY goes as well because D-Bus can find or launch a session bus through the X display.
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "VANTRO_KEYRING_TEST"})
        env.remove(QString::fromLatin1(name));
    // With no address set, D-Bus clients look for a socket in the runtime directory; an empty one
    // gives them none.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    env.insert(QStringLiteral("HOME"), home.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The DISABLED_ prefix keeps the child's test out of ordinary runs; the second option lets it
    // run here, and the filter picks it alone.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RealKeychain.DISABLED_ChildWithoutSessionBus"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // GoogleTest can also exit with 0 when the filter matches nothing, so the output must show
    // that one test did run.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(anyFileHolds(home.path(), kPassword));

    if (keyringTest()) {
        EXPECT_TRUE(storedIn(kNoBusService).isEmpty());
    }
}
