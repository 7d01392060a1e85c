#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace sandbox {

class DriverRegistry;
class SmsCodes;
class StandIn;
struct RecordedRequest;
struct Reply;

// A driver's own account on the sample service: the password reset by SMS code
// ("usr/resetPwd.shtml"), codes for the number change ("usr/resetPwdSms.shtml"), the
// number change itself ("usr/changeDriMobile.shtml") and the re-submitted vetting
// profile ("usr/updateDriver.shtml"). It also answers "usr/validateSmsCode.shtml",
// as the SMS codes do, noting which session confirmed which number: the number
// change needs a confirmed code for the driver's number and one for the new number
// from the same session. Thread-safe.
class AccountService {
public:
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds confirmationsLast{600};
    static constexpr const char *unconfirmed = "请先验证手机号";
    static constexpr const char *taken = "该手机号已注册";
    static constexpr const char *badPassword = "请输入6-16位密码";
    static constexpr const char *unknownMobile = "该手机号未注册";
    static constexpr const char *badCode = "验证码错误";

    AccountService(DriverRegistry &drivers, SmsCodes &codes);
    AccountService(const AccountService &) = delete;
    AccountService &operator=(const AccountService &) = delete;

    // Answers the paths on the stand-in from now on; after the SMS codes' own.
    void install(StandIn &standIn);

    // For tests: the time in which confirmations age.
    void setTimeSource(TimeSource now);

private:
    Reply validateSmsCode(const RecordedRequest &request);
    Reply resetPwd(const RecordedRequest &request);
    Reply resetPwdSms(const RecordedRequest &request, const QString &mobile);
    Reply changeDriMobile(const RecordedRequest &request, const QString &mobile);
    Reply updateDriver(const RecordedRequest &request);

    bool confirmed(const QString &token, const QString &mobile) const;

    DriverRegistry &m_drivers;
    SmsCodes &m_codes;
    mutable std::mutex m_mutex;
    TimeSource m_now;
    // When a session confirmed a number's code, by token and number.
    std::map<std::pair<QString, QString>, std::chrono::steady_clock::time_point> m_confirmed;
};

} // namespace sandbox
