#pragma once

#include <QString>

#include <functional>

namespace vantro {

// The application store: its lookup service and the application's page there.
// Main thread only.
class StoreLookup {
public:
    using Completion = std::function<void(const QString &text)>;

    virtual ~StoreLookup() = default;

    // Asks the store's lookup service about the application (the AppStoreId setting)
    // without waiting; the completion runs once, on the main thread, with the reply's
    // text, or an empty text when the lookup failed or took longer than the
    // storeLookupTimeoutMs setting.
    virtual void lookup(Completion completion) = 0;

    // Opens the application's page in the store; false when nothing took it.
    virtual bool openStorePage() = 0;
};

} // namespace vantro
