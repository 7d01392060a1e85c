#pragma once

#include "platform/CredentialStore.h"

#include <functional>
#include <utility>
#include <vector>

namespace vantro::test {

// The credential store in memory, loaded from the start. When unavailable it keeps
// nothing, as the real one does on a machine without a secret store. A test can
// hold it unloaded, as the real one is while its read has not answered: the saved
// password then shows only once the test ends the read, unless a write came first.
class MemoryCredentialStore : public CredentialStore {
public:
    bool isAvailable() const override { return m_available; }
    QString password() const override { return m_password; }
    void setPassword(const QString &password) override
    {
        ++m_writes;
        if (m_available) {
            m_password = password;
            m_changedWhileHeld = true;
        }
    }
    void removePassword() override
    {
        ++m_removals;
        m_password.clear();
        m_changedWhileHeld = true;
    }
    void whenLoaded(std::function<void()> fn) override
    {
        if (m_loaded)
            fn();
        else
            m_waiters.push_back(std::move(fn));
    }

    // Turning it off forgets what it held.
    void setAvailable(bool available)
    {
        m_available = available;
        if (!available)
            m_password.clear();
    }
    int writes() const { return m_writes; }
    int removals() const { return m_removals; }

    // Unloaded until endLoading(); what it holds now is what the read will find.
    void holdLoading()
    {
        m_loaded = false;
        m_changedWhileHeld = false;
        m_saved = std::exchange(m_password, {});
    }
    void endLoading()
    {
        if (m_loaded)
            return;
        m_loaded = true;
        if (!m_changedWhileHeld && m_available)
            m_password = m_saved;
        for (const auto &waiter : std::exchange(m_waiters, {}))
            waiter();
    }
    bool isLoaded() const { return m_loaded; }
    size_t waiting() const { return m_waiters.size(); }

private:
    bool m_available = true;
    bool m_loaded = true;
    bool m_changedWhileHeld = false;
    QString m_password;
    QString m_saved;
    std::vector<std::function<void()>> m_waiters;
    int m_writes = 0;
    int m_removals = 0;
};

} // namespace vantro::test
