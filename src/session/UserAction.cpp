/*
 * Holds one login record in memory and answers every session question from it: a non-null record
 * means logged in. The static calls reach that record through instance(), whose first use also
 * hands the request path its token source. Logging out clears the record before announcing it,
 * while a call that needs a login either runs at once or waits behind a presented login screen.
 */
#include "session/UserAction.h"

#include "platform/AppSettings.h"
#include "net/HttpUtil.h"
#include "platform/Console.h"
#include "platform/CredentialStore.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/PushClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "session/LoginMainVC.h"
#include "session/NoteNames.h"
#include "session/UserActionTokenSource.h"

namespace vantro {

UserAction &UserAction::instance()
{
    static UserAction shared;   // made once, thread-safe
    // Nobody can be logged in before the session exists, so the request path learns
    // of it in time.
    static UserActionTokenSource tokens;
    // The comma expression makes the call and then yields true, so the static's one-time
    // initialisation installs the source exactly once, however often instance() is called.
    static const bool installed = (HttpUtil::instance().setSessionTokenSource(&tokens), true);
    Q_UNUSED(installed);
    return shared;
}

std::shared_ptr<OMLoginInfo> UserAction::currUser()
{
    return instance().userLoginInfo();
}

bool UserAction::isLogin()
{
    return currUser() != nullptr;
}

QVariantMap UserAction::tokenField()
{
    QVariantMap fields;
    // A driver with an empty token still gets the field; only a missing record leaves the map
    // empty.
    if (const std::shared_ptr<OMLoginInfo> user = currUser())
        fields.insert(QStringLiteral("token"), user->token);
    return fields;
}

void UserAction::logout()
{
    // Cleared before the post below, so an observer that asks isLogin() while handling the note
    // already gets false.
    instance().setUserLoginInfo(nullptr);
    // The mobile number and the auto-login flag stay: only the password goes.
    Platform::get().credentials->setPassword(QString());
    Platform::get().notifications->post(kNoteLogout);
}

void UserAction::loginIfNeedWhenSucceed(std::function<void()> continuation)
{
    if (isLogin()) {
        if (continuation)
            continuation();
        return;
    }
    auto login = std::make_shared<LoginMainVC>();
    login->succeedBlock = [continuation = std::move(continuation)] {
        if (continuation)
            continuation();
    };
    login->cancelBlock = [] { consoleNote(QStringLiteral("取消登录")); };
    const Window *window = Window::main();
    // Without a window or a root screen nothing is presented, and the continuation is dropped with
    // the login screen that holds it.
    if (const std::shared_ptr<ViewController> root = window ? window->rootViewController() : nullptr)
        root->presentViewController(std::make_shared<NavigationController>(login), true);
}

void UserAction::uploadJPushDeviceToken()
{
    const QString registrationID = Platform::get().push->registrationID();
    if (registrationID.isEmpty())
        return;
    const std::shared_ptr<OMLoginInfo> user = currUser();
    if (!user)
        return;
    // A null number becomes an empty, non-null string, so the request still carries the mobile
    // field.
    const QString mobile = user->mobile.isNull() ? QStringLiteral("") : user->mobile;
    consoleNote(QStringLiteral("上传的JPUSHID:%1 - Mobile : %2").arg(registrationID, mobile));
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/setEqNo.shtml"),
        {{QStringLiteral("type"), 1}, {QStringLiteral("no"), registrationID}, {QStringLiteral("mobile"), mobile}},
        [](std::shared_ptr<BaseModel> reply) {
            if (reply && reply->success)
                consoleNote(QStringLiteral("上传TOKEN完成"));
        },
        [](const QString &) {}, HttpRequestType::Get, true);
}

} // namespace vantro
