/*
 * Keeps the password in memory for callers and brings the secret store in line behind it. The load
 * state moves from NotStarted through Reading to Done and never back, and endLoading() is the one
 * way to Done, reached from readFinished() or from the timeout. setPassword() and removePassword()
 * change the memory at once and queue a Change. startNext() hands one Change at a time to
 * startChange(), and changeFinished() asks for the next.
 */
#include "platform/linux/KeychainCredentialStore.h"

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <utility>

namespace vantro {

QString KeychainCredentialStore::defaultService()
{
    return QStringLiteral("com.kelmar.vantro");
}

QString KeychainCredentialStore::entryKey()
{
    return QStringLiteral("Password");
}

KeychainCredentialStore::KeychainCredentialStore(const QString &service) : m_service(service) {}

// During destruction virtual calls reach this class's own startChange(), not that of a derived
// class. What is still queued after the three seconds is dropped.
KeychainCredentialStore::~KeychainCredentialStore()
{
    // A password saved just before quitting should still be there next time.
    if (hasPendingWrites() && QCoreApplication::instance())
        flush(3000);
}

void KeychainCredentialStore::startLoading(int timeoutMs)
{
    // A later call neither starts a second read nor changes the timeout of the first.
    if (m_load != Load::NotStarted)
        return;
    m_load = Load::Reading;
    // A slow or silent secret store must not keep whoever waits for ever.
    auto giveUp = [this] {
        if (m_load != Load::Reading)
            return;
        consoleNote(QStringLiteral("secret store did not answer; the password is not saved"));
        endLoading(false, {});
    };
    // The timer is not cancelled when the read ends in time; giveUp finds the state no longer
    // Reading and does nothing.
    Platform::get().clock->singleShot(timeoutMs, &m_guard, giveUp);
    startRead();
}

bool KeychainCredentialStore::load(int timeoutMs)
{
    // Called before whenLoaded(), which would otherwise start the read with the default timeout
    // instead of the caller's.
    startLoading(timeoutMs);
    QEventLoop loop;
    bool done = false;
    whenLoaded([&] {
        done = true;
        loop.quit();
    });
    // When loading had already ended, whenLoaded() ran the callback at once; a quit() before
    // exec() has no effect, so entering the loop then would hang.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_available;
}

void KeychainCredentialStore::whenLoaded(std::function<void()> fn)
{
    if (!fn)
        return;
    if (m_load == Load::Done)
        return fn();
    // Queued before the read starts, so that a read ending at once still runs it.
    m_waiters.push_back(std::move(fn));
    startLoading();
}

void KeychainCredentialStore::startRead()
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);    // deletes itself when finished
    job->setInsecureFallback(false);
    job->setKey(entryKey());
    QObject::connect(job, &QKeychain::Job::finished, &m_guard, [this, job](QKeychain::Job *) {
        const QKeychain::Error error = job->error();
        if (error == QKeychain::NoError)
            readFinished(ReadResult::Found, job->textData(), {});
        else if (error == QKeychain::EntryNotFound)
            readFinished(ReadResult::NotFound, {}, {});
        else
            readFinished(ReadResult::Failed, {}, job->errorString());
    });
    job->start();
}

// A missing entry still means a working store, with an empty password. If "b" was set while the
// read was under way and the read brings "a", "b" stays.
void KeychainCredentialStore::readFinished(ReadResult result, const QString &text, const QString &errorText)
{
    if (m_load != Load::Reading)
        return;     // given up already: the store stays unavailable
    if (result == ReadResult::Failed) {
        consoleNote(QStringLiteral("no secret store (%1); the password is not saved").arg(errorText));
        return endLoading(false, {});
    }
    // What was written meanwhile is newer than what the store held.
    endLoading(true, m_changedWhileReading ? m_password : text);
}

void KeychainCredentialStore::endLoading(bool available, const QString &password)
{
    // Set before startNext(), which sends nothing until the state is Done.
    m_load = Load::Done;
    m_available = available;
    m_password = available ? password : QString();
    if (available)
        startNext();
    else
        m_queue.clear();
    // The list is taken out first, so a waiter that calls back into the store cannot change the
    // vector being walked.
    const auto waiters = std::exchange(m_waiters, {});
    for (const auto &waiter : waiters)
        waiter();
}

void KeychainCredentialStore::setPassword(const QString &password)
{
    // While reading, the change is accepted on the chance that the store turns out usable; before
    // the read or after a failed one it is dropped.
    if (m_load != Load::Reading && !m_available)
        return;
    m_password = password;
    enqueue({false, password});
}

void KeychainCredentialStore::removePassword()
{
    m_password.clear();
    if (m_load == Load::Reading || m_available)
        enqueue({true, {}});
}

void KeychainCredentialStore::enqueue(Change change)
{
    if (m_load == Load::Reading)
        m_changedWhileReading = true;
    m_queue.push_back(std::move(change));
    startNext();
}

void KeychainCredentialStore::startNext()
{
    // The read goes first, so that it never sees half of the writes.
    if (m_busy || m_queue.empty() || m_load != Load::Done)
        return;
    const Change change = std::move(m_queue.front());
    m_queue.pop_front();
    // Set before startChange(), because an exchange that ends at once clears it again in
    // changeFinished().
    m_busy = true;
    startChange(change);
}

void KeychainCredentialStore::startChange(const Change &change)
{
    QKeychain::Job *job = nullptr;
    if (change.remove) {
        job = new QKeychain::DeletePasswordJob(m_service);
    } else {
        auto *write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(change.text);
        job = write;
    }
    job->setInsecureFallback(false);
    job->setKey(entryKey());
    QObject::connect(job, &QKeychain::Job::finished, &m_guard, [this, change](QKeychain::Job *j) {
        const QKeychain::Error error = j->error();
        // Removing an entry that does not exist counts as success, since the result is the same.
        changeFinished(change, error == QKeychain::NoError || (change.remove && error == QKeychain::EntryNotFound),
                       j->errorString());
    });
    job->start();
}

void KeychainCredentialStore::changeFinished(const Change &change, bool ok, const QString &errorText)
{
    // Cleared first, or startNext() would send nothing more. A failed change is noted and not
    // tried again, and the password in memory stays as it is.
    m_busy = false;
    if (!ok)
        consoleNote(QStringLiteral("secret store: %1 failed: %2")
                        .arg(change.remove ? QStringLiteral("removing the password") : QStringLiteral("saving the password"),
                             errorText));
    startNext();
}

// Checks every 10 ms, and waits for a running read too when changes are queued behind it. True
// means nothing is pending, not that each write succeeded.
bool KeychainCredentialStore::flush(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (hasPendingWrites() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return !hasPendingWrites();
}

} // namespace vantro
