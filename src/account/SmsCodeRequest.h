#pragma once

#include <QString>

#include <functional>

namespace vantro {

// The SMS-code requests that the account screens share, each under the progress
// overlay. finished runs after every answer (reply or failure), so that a screen can
// take its button's next tap again; a screen gone by then still gets it.
class SmsCodeRequest {
public:
    using Callback = std::function<void()>;

    // "usr/resetPwdSms.shtml" for a logged-in driver: a code sent to the number starts
    // the countdown with "验证码发送成功"; a refusal shows the service's msg.
    static void sendChangeCode(const QString &mobile, Callback finished);

    // "cli/sendSms.shtml" for a new driver's number, answered as sendChangeCode's.
    static void sendRegisterCode(const QString &mobile, Callback finished);

    // "usr/validateSmsCode.shtml": confirmed runs when the service takes the code; a
    // refusal shows "无效验证码", whatever the service said.
    static void check(const QString &mobile, const QString &code, Callback confirmed, Callback finished);

private:
    static void sendCode(const QString &path, const QString &mobile, Callback finished);
};

} // namespace vantro
