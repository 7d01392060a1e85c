#include "platform/linux/KeychainCredentialStore.h"

#include "platform/Console.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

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

KeychainCredentialStore::~KeychainCredentialStore()
{
    // A password saved just before quitting should still be there next time.
    if (hasPendingWrites() && QCoreApplication::instance())
        flush(3000);
}

bool KeychainCredentialStore::load(int timeoutMs)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);    // deletes itself when finished
    job->setInsecureFallback(false);
    job->setKey(entryKey());

    QEventLoop loop;
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QString text;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *) {
        done = true;
        error = job->error();
        errorText = job->errorString();
        text = job->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    m_password.clear();
    if (!done) {
        m_available = false;
        consoleNote(QStringLiteral("secret store did not answer; the password is not saved"));
    } else if (error == QKeychain::NoError) {
        m_available = true;
        m_password = text;
    } else if (error == QKeychain::EntryNotFound) {
        m_available = true;
    } else {
        m_available = false;
        consoleNote(QStringLiteral("no secret store (%1); the password is not saved").arg(errorText));
    }
    return m_available;
}

void KeychainCredentialStore::setPassword(const QString &password)
{
    if (!m_available)
        return;
    m_password = password;
    enqueue({false, password});
}

void KeychainCredentialStore::removePassword()
{
    m_password.clear();
    if (m_available)
        enqueue({true, {}});
}

void KeychainCredentialStore::enqueue(Change change)
{
    m_queue.push_back(std::move(change));
    if (!m_busy)
        startNext();
}

void KeychainCredentialStore::startNext()
{
    if (m_queue.empty())
        return;
    const Change change = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;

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
    const bool remove = change.remove;
    QObject::connect(job, &QKeychain::Job::finished, &m_guard,
                     [this, remove](QKeychain::Job *j) { finished(j, remove); });
    job->start();
}

void KeychainCredentialStore::finished(QKeychain::Job *job, bool remove)
{
    m_busy = false;
    const QKeychain::Error error = job->error();
    if (error != QKeychain::NoError && !(remove && error == QKeychain::EntryNotFound))
        consoleNote(QStringLiteral("secret store: %1 failed: %2")
                        .arg(remove ? QStringLiteral("removing the password") : QStringLiteral("saving the password"),
                             job->errorString()));
    startNext();
}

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
