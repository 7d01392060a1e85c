/*
 * Posts the SMS-code requests and turns each answer into a message and callbacks. The two send
 * methods differ only in path and share sendCode, while check has its own reply handling. In both,
 * finished runs before the outcome is examined, so it is called once on success, refusal or
 * failure alike.
 */
#include "account/SmsCodeRequest.h"

#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ProgressOverlay.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/ResendUtil.h"

#include <memory>
#include <utility>

namespace vantro {

void SmsCodeRequest::sendChangeCode(const QString &mobile, Callback finished)
{
    sendCode(QStringLiteral("usr/resetPwdSms.shtml"), mobile, std::move(finished));
}

void SmsCodeRequest::sendRegisterCode(const QString &mobile, Callback finished)
{
    sendCode(QStringLiteral("cli/sendSms.shtml"), mobile, std::move(finished));
}

// finished is called without a test, and an empty std::function throws when called, so callers
// must pass a real one.
void SmsCodeRequest::sendCode(const QString &path, const QString &mobile, Callback finished)
{
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + path,
        {{QStringLiteral("mobile"), mobile}, {QStringLiteral("type"), 1}},
        [finished](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            finished();
            // A missing reply counts as a refusal and shows an empty message, as there is no msg
            // to take.
            if (!reply || !reply->success)
                return QTAlertViewUtil::showMessage(reply ? reply->msg : QString());
            ProgressOverlay::showSuccess(QStringLiteral("验证码发送成功"));
            // Reached only after a successful send, so a refused request does not start the
            // countdown.
            ResendUtil::instance().reset();
        },
        [finished](const QString &message) {
            finished();
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

void SmsCodeRequest::check(const QString &mobile, const QString &code, Callback confirmed, Callback finished)
{
    // Both handlers need finished, so each keeps a copy; confirmed is used by the reply handler
    // alone and can be moved.
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/validateSmsCode.shtml"),
        {{QStringLiteral("mobile"), mobile}, {QStringLiteral("code"), code}},
        [confirmed = std::move(confirmed), finished](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            finished();
            if (!reply || !reply->success)
                return QTAlertViewUtil::showMessage(QStringLiteral("无效验证码"));
            // Runs after finished, so the caller's button is already released when confirmed goes
            // on, for instance to another screen.
            confirmed();
        },
        [finished](const QString &message) {
            finished();
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

} // namespace vantro
