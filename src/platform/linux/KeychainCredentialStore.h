#pragma once

#include "platform/CredentialStore.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace vantro {

// The saved password in the desktop's secret store (the Secret Service, through
// QtKeychain), under the application's identifier and the entry "Password".
// startLoading() begins the one read of the entry, at launch, and returns at once;
// the password then lives in memory, and writes and removals reach the secret store
// behind, after the read, one after the other in the order they were made. Where the
// machine has no usable secret store, or it does not answer the read in time, the
// store is unavailable and keeps nothing: the password is never written anywhere in
// the clear. Until the read has begun it is unavailable as well.
class KeychainCredentialStore : public CredentialStore {
public:
    static QString defaultService();                // the application's identifier
    static QString entryKey();                      // "Password"

    explicit KeychainCredentialStore(const QString &service = defaultService());
    ~KeychainCredentialStore() override;            // waits a little for pending writes

    // Starts the read; it is given up timeoutMs later on the platform's clock.
    // Only the first call does anything.
    void startLoading(int timeoutMs = kLoadTimeoutMs);
    bool isLoaded() const { return m_load == Load::Done; }   // answered or given up

    // Starts the read when it has not begun and turns a local event loop until it has
    // ended; answers isAvailable(). For tools and tests: the program does not wait.
    bool load(int timeoutMs = kLoadTimeoutMs);

    bool isAvailable() const override { return m_available; }
    QString password() const override { return m_password; }
    void setPassword(const QString &password) override;
    void removePassword() override;
    void whenLoaded(std::function<void()> fn) override;

    // Turns the event loop until every write and removal has reached the secret
    // store; false when the time ran out first.
    bool flush(int timeoutMs = 10000);
    bool hasPendingWrites() const { return m_busy || !m_queue.empty(); }

    QString service() const { return m_service; }

protected:
    struct Change {
        bool remove;
        QString text;
    };
    enum class ReadResult { Found, NotFound, Failed };

    // The exchanges with the secret store, one at a time. Each ends, later, on the
    // main thread, in readFinished() or changeFinished().
    virtual void startRead();
    virtual void startChange(const Change &change);
    void readFinished(ReadResult result, const QString &text, const QString &errorText);
    void changeFinished(const Change &change, bool ok, const QString &errorText);

private:
    enum class Load { NotStarted, Reading, Done };

    void endLoading(bool available, const QString &password);
    void enqueue(Change change);
    void startNext();

    QString m_service;
    Load m_load = Load::NotStarted;
    bool m_available = false;
    bool m_changedWhileReading = false;
    QString m_password;
    std::vector<std::function<void()>> m_waiters;
    std::deque<Change> m_queue;
    bool m_busy = false;
    QObject m_guard;        // drops the jobs' and the timer's callbacks once the store is gone
};

} // namespace vantro
