#pragma once

#include "platform/CredentialStore.h"

namespace vantro::test {

// The credential store in memory. When unavailable it keeps nothing, as the real
// one does on a machine without a secret store.
class MemoryCredentialStore : public CredentialStore {
public:
    bool isAvailable() const override { return m_available; }
    QString password() const override { return m_password; }
    void setPassword(const QString &password) override
    {
        ++m_writes;
        if (m_available)
            m_password = password;
    }
    void removePassword() override
    {
        ++m_removals;
        m_password.clear();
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

private:
    bool m_available = true;
    QString m_password;
    int m_writes = 0;
    int m_removals = 0;
};

} // namespace vantro::test
