/*
 * Makes, prints and checks the SMS codes, with one entry per mobile number. send() replaces the
 * number's entry, matches() checks against it without changing it, and use() blanks the code but
 * keeps its time. One mutex guards the entries, the time source and the console output.
 */
#include "sandbox/SmsCodes.h"

#include "sandbox/StandIn.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <ostream>

namespace sandbox {

// The steady clock does not jump when the system time is set, so neither the expiry nor the pause
// is cut short or stretched.
SmsCodes::SmsCodes(std::ostream &console) : m_console(console), m_now([] { return std::chrono::steady_clock::now(); }) {}

void SmsCodes::install(StandIn &standIn)
{
    standIn.handle(QStringLiteral("cli/sendSms.shtml"), [this](const RecordedRequest &r) { return sendSms(r); });
    standIn.handle(QStringLiteral("usr/validateSmsCode.shtml"),
                   [this](const RecordedRequest &r) { return validateSmsCode(r); });
}

bool SmsCodes::isMobile(const QString &text)
{
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    return mobile.match(text).hasMatch();
}

QString SmsCodes::send(const QString &mobile, QString *why)
{
    if (!isMobile(mobile)) {
        if (why)
            *why = QString::fromUtf8(invalidMobile);
        return {};
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The time source runs under the lock, so it must not call back into this object.
    const auto now = m_now();
    const auto it = m_codes.find(mobile);
    // At 59 seconds a new code is refused, at 60 it is given. The pause also holds after use().
    if (it != m_codes.end() && now - it->second.sentAt < resendAfter) {
        if (why)
            *why = QString::fromUtf8(tooOften);
        return {};
    }
    // Draws 0 to 999999 and pads with zeros to six digits: 42 becomes "000042".
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    // The former code stops matching at once, even if its ten minutes are not over.
    m_codes[mobile] = Code{code, now};
    // One whole line at once, so that whoever reads the console sees it now.
    m_console << ("SMS " + mobile + ": " + code + "\n").toStdString() << std::flush;
    return code;
}

bool SmsCodes::matches(const QString &mobile, const QString &code) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_codes.find(mobile);
    // The test for an empty code matters after use(), when the stored code is empty and would
    // equal an empty input. A code is good at 599 seconds and no longer at 600.
    return it != m_codes.end() && !code.isEmpty() && it->second.code == code
           && m_now() - it->second.sentAt < validFor;
}

void SmsCodes::use(const QString &mobile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_codes.find(mobile);
    if (it != m_codes.end())
        it->second.code.clear();    // the resend pause stays
}

QString SmsCodes::currentCode(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_codes.find(mobile);
    return it == m_codes.end() ? QString() : it->second.code;
}

void SmsCodes::setTimeSource(TimeSource now)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_now = std::move(now);
}

Reply SmsCodes::sendSms(const RecordedRequest &request)
{
    QString why;
    // An empty result is the only sign of failure, and send() has then set why.
    if (send(request.field(QStringLiteral("mobile")), &why).isEmpty())
        return Reply::answer(false, why);
    return Reply::answer(true, QStringLiteral("验证码已发送"));
}

Reply SmsCodes::validateSmsCode(const RecordedRequest &request) const
{
    if (!matches(request.field(QStringLiteral("mobile")), request.field(QStringLiteral("code"))))
        return Reply::answer(false, QString::fromUtf8(wrongCode));
    return Reply::answer(true, QString());
}

} // namespace sandbox
