#pragma once

#include <QString>

#include <functional>

namespace vantro {

// The protected store for the saved password. The entry is read once, in the
// background from launch, and kept in memory; writes change the memory at once and
// reach the store behind. Whoever needs the saved password waits for that read
// with whenLoaded().
class CredentialStore {
public:
    static constexpr int kLoadTimeoutMs = 10000;    // the longest anyone waits for the read

    virtual ~CredentialStore() = default;
    virtual bool isAvailable() const = 0;   // false: nothing is ever stored
    virtual QString password() const = 0;
    // A write or removal made before the read has ended wins over what the read finds.
    virtual void setPassword(const QString &password) = 0;
    virtual void removePassword() = 0;

    // Runs fn once on the main thread when the saved entry has been read: at once when
    // it has, else when the read ends or kLoadTimeoutMs after it began on the
    // platform's clock, whichever comes first.
    virtual void whenLoaded(std::function<void()> fn) = 0;
};

} // namespace vantro
