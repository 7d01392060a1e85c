#pragma once

#include "platform/CredentialStore.h"

#include <QObject>
#include <QString>

#include <deque>

namespace QKeychain {
class Job;
}

namespace vantro {

// The saved password in the desktop's secret store (the Secret Service, through
// QtKeychain), under the application's identifier and the entry "Password".
// load() reads the entry once, at launch; from then on the password lives in
// memory, and writes and removals reach the secret store behind, one after the
// other in the order they were made. Where the machine has no usable secret store
// the store is unavailable and keeps nothing: the password is never written
// anywhere in the clear. Until load() has run it is unavailable as well.
class KeychainCredentialStore : public CredentialStore {
public:
    static QString defaultService();                // the application's identifier
    static QString entryKey();                      // "Password"

    explicit KeychainCredentialStore(const QString &service = defaultService());
    ~KeychainCredentialStore() override;            // waits a little for pending writes

    // Reads the saved entry, turning a local event loop until the secret store
    // answers or timeoutMs have passed; answers isAvailable().
    bool load(int timeoutMs = 10000);

    bool isAvailable() const override { return m_available; }
    QString password() const override { return m_password; }
    void setPassword(const QString &password) override;
    void removePassword() override;

    // Turns the event loop until every write and removal has reached the secret
    // store; false when the time ran out first.
    bool flush(int timeoutMs = 10000);
    bool hasPendingWrites() const { return m_busy || !m_queue.empty(); }

    QString service() const { return m_service; }

private:
    struct Change {
        bool remove;
        QString text;
    };
    void enqueue(Change change);
    void startNext();
    void finished(QKeychain::Job *job, bool remove);

    QString m_service;
    bool m_available = false;
    QString m_password;
    std::deque<Change> m_queue;
    bool m_busy = false;
    QObject m_guard;        // drops the jobs' callbacks once the store is gone
};

} // namespace vantro
