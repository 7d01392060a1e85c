#include "session/UserActionTokenSource.h"

#include "session/UserAction.h"

namespace vantro {

bool UserActionTokenSource::isLogin() const
{
    return UserAction::isLogin();
}

QString UserActionTokenSource::token() const
{
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    return user ? user->token : QString();
}

void UserActionTokenSource::sessionExpired()
{
    // Only the record: the saved login stays and nobody is told.
    UserAction::instance().setUserLoginInfo(nullptr);
}

} // namespace vantro
