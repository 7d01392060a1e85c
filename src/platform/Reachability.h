#pragma once

class QUrl;

namespace vantro {

// Whether a path to the given host exists (Wi-Fi or mobile data on a phone).
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool isReachable(const QUrl &host) const = 0;
};

} // namespace vantro
