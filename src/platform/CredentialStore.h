#pragma once

#include <QString>

namespace vantro {

// The protected store for the saved password. The entry is read once at start and
// kept in memory; writes change the memory at once and reach the store behind.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual bool isAvailable() const = 0;   // false: nothing is ever stored
    virtual QString password() const = 0;
    virtual void setPassword(const QString &password) = 0;
    virtual void removePassword() = 0;
};

} // namespace vantro
