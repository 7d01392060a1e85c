#pragma once

#include <QString>

namespace vantro {

// What the request path needs of the driver's session, installed on HttpUtil by
// the session itself, so that the request path knows nothing of session classes.
class SessionTokenSource {
public:
    virtual ~SessionTokenSource() = default;
    virtual bool isLogin() const = 0;
    virtual QString token() const = 0;          // the logged-in driver's
    // The service said the session has expired: the session record goes.
    virtual void sessionExpired() = 0;
};

} // namespace vantro
