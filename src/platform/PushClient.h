#pragma once

#include <QString>

namespace vantro {

// The push service's client.
class PushClient {
public:
    virtual ~PushClient() = default;
    // Empty until the client has connected to its service once.
    virtual QString registrationID() const = 0;
};

} // namespace vantro
