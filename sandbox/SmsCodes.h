#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>

namespace sandbox {

class StandIn;
struct RecordedRequest;
struct Reply;

// The SMS codes the stand-in service "sends": a new six-digit code per request, good
// for 10 minutes, printed on the console instead of texted ("SMS 13900139000: 482913").
// A number gets a new code at most once a minute. Checking a code does not use it up:
// the registration that follows the check sends the same code again. Thread-safe.
//
// Its paths: "cli/sendSms.shtml" (mobile, type) and "usr/validateSmsCode.shtml"
// (mobile, code). Other paths that take a code ask matches() and, once done with it,
// use().
class SmsCodes {
public:
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::seconds validFor{600};
    static constexpr std::chrono::seconds resendAfter{60};
    static constexpr const char *tooOften = "发送太频繁";
    static constexpr const char *invalidMobile = "请输入有效的手机号";
    static constexpr const char *wrongCode = "验证码错误";

    // Codes are printed on console, one flushed line each.
    explicit SmsCodes(std::ostream &console);
    SmsCodes(const SmsCodes &) = delete;
    SmsCodes &operator=(const SmsCodes &) = delete;

    // Answers the two paths on the stand-in from now on.
    void install(StandIn &standIn);

    // A new code for the number: empty, with why set, for a number that is not a
    // mobile number or that had one less than a minute ago.
    QString send(const QString &mobile, QString *why = nullptr);
    // Whether the code is the number's current one and still good.
    bool matches(const QString &mobile, const QString &code) const;
    // The number's code is spent: it matches nothing any more.
    void use(const QString &mobile);
    // The number's current code, good or not; empty if none was sent. For tests.
    QString currentCode(const QString &mobile) const;

    // For tests: the time that the expiry and the resend pause are measured in.
    void setTimeSource(TimeSource now);

    static bool isMobile(const QString &text);

private:
    struct Code {
        QString code;
        std::chrono::steady_clock::time_point sentAt;
    };

    Reply sendSms(const RecordedRequest &request);
    Reply validateSmsCode(const RecordedRequest &request) const;

    std::ostream &m_console;
    mutable std::mutex m_mutex;
    TimeSource m_now;
    std::map<QString, Code> m_codes;    // by mobile
};

} // namespace sandbox
