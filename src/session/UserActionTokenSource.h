#pragma once

#include "net/SessionTokenSource.h"

namespace vantro {

// The session as the request path sees it: UserAction's login record.
class UserActionTokenSource : public SessionTokenSource {
public:
    bool isLogin() const override;
    QString token() const override;
    void sessionExpired() override;
};

} // namespace vantro
