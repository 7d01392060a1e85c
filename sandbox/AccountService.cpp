/*
 * Requests arrive through the handlers that install() registers, and each handler checks its input
 * in order and returns at the first failure, before the driver registry is changed. The number
 * change spans several requests: validateSmsCode() records a time under session token and number,
 * and changeDriMobile() later looks up two such records through confirmed(). That map and the
 * clock are the state shared between requests, and one mutex guards both. The profile upload
 * stands apart, as it reads multipart parts instead of form fields and answers in its own
 * envelope.
 */
#include "sandbox/AccountService.h"

#include "sandbox/DriverRegistry.h"
#include "sandbox/SampleService.h"
#include "sandbox/SmsCodes.h"
#include "sandbox/StandIn.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <iterator>

namespace sandbox {

namespace {

// The document upload's envelope: "success" 1 or 0 and a "message".
Reply uploadAnswer(bool success, const QString &message)
{
    return Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), success ? 1 : 0},
                                                 {QStringLiteral("message"), message}})
                           .toJson(QJsonDocument::Compact));
}

// Both the declared type and the first two bytes must fit, so a PNG sent as "image/jpeg" fails.
// The rest of the picture is not decoded.
bool isJpeg(const RecordedPart &part)
{
    return part.contentType == "image/jpeg" && part.bytes.startsWith("\xFF\xD8");
}

// A text part of a multipart body; null when absent.
QString partField(const RecordedRequest &request, const char *name)
{
    for (const RecordedPart &part : request.parts) {
        // A part with a filename is a file upload, so it is passed over even when its name
        // matches. The first match wins.
        if (part.name == QLatin1String(name) && part.filename.isEmpty())
            return QString::fromUtf8(part.bytes);
    }
    return {};
}

} // namespace

AccountService::AccountService(DriverRegistry &drivers, SmsCodes &codes)
    : m_drivers(drivers), m_codes(codes), m_now([] { return std::chrono::steady_clock::now(); })
{
}

void AccountService::install(StandIn &standIn)
{
    standIn.handle(QStringLiteral("usr/validateSmsCode.shtml"), [this](const RecordedRequest &r) { return validateSmsCode(r); });
    standIn.handle(QStringLiteral("usr/resetPwd.shtml"), [this](const RecordedRequest &r) { return resetPwd(r); });
    standIn.handle(QStringLiteral("usr/updateDriver.shtml"), [this](const RecordedRequest &r) { return updateDriver(r); });
    // These two handlers also take the driver's number as a second argument, which the three above
    // do without.
    SampleService::handleDriverPath(standIn, m_drivers, "usr/resetPwdSms.shtml",
                                    std::bind_front(&AccountService::resetPwdSms, this));
    SampleService::handleDriverPath(standIn, m_drivers, "usr/changeDriMobile.shtml",
                                    std::bind_front(&AccountService::changeDriMobile, this));
}

void AccountService::setTimeSource(TimeSource now)
{
    // Handlers read the clock under this same lock, so it can be replaced while requests are
    // running.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_now = std::move(now);
}

// As the SMS codes answer it; a confirmation within a session is noted for the number change.
Reply AccountService::validateSmsCode(const RecordedRequest &request)
{
    const QString mobile = request.field(QStringLiteral("mobile"));
    if (!m_codes.matches(mobile, request.field(QStringLiteral("code"))))
        return Reply::answer(false, QString::fromUtf8(SmsCodes::wrongCode));
    const QString token = request.field(QStringLiteral("token"));
    // Without a live session the code is still answered as correct, but nothing is noted for a
    // number change.
    if (!token.isEmpty() && !m_drivers.mobileOfToken(token).isEmpty()) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Confirming the same number again in the same session overwrites the time, so its 600
        // seconds start afresh.
        m_confirmed[{token, mobile}] = m_now();
    }
    return Reply::answer(true, QString());
}

bool AccountService::confirmed(const QString &token, const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_confirmed.find({token, mobile});
    // The limit is exclusive: a confirmation 599 seconds old counts, one of exactly 600 seconds
    // does not.
    return it != m_confirmed.end() && m_now() - it->second < confirmationsLast;
}

// A forgotten password: the number's current code and the new password twice.
Reply AccountService::resetPwd(const RecordedRequest &request)
{
    const QString mobile = request.field(QStringLiteral("mobile"));
    const QString password = request.field(QStringLiteral("pwd"));
    if (!m_drivers.isRegistered(mobile))
        return Reply::answer(false, QString::fromUtf8(unknownMobile));
    if (!m_codes.matches(mobile, request.field(QStringLiteral("code"))))
        return Reply::answer(false, QString::fromUtf8(badCode));
    // Lengths 6 and 16 both pass. The code is marked used only further down, so a refused password
    // does not use it up here.
    if (password != request.field(QStringLiteral("npwd")) || password.size() < 6 || password.size() > 16)
        return Reply::answer(false, QString::fromUtf8(badPassword));
    m_drivers.setPassword(mobile, password);
    m_codes.use(mobile);
    return Reply::answer(true, QStringLiteral("密码已重置"));
}

// A code for the number change, to the driver's number or the new one; the SMS codes'
// own pause of a minute per number applies.
Reply AccountService::resetPwdSms(const RecordedRequest &request, const QString &)
{
    QString why;
    // An empty result from send() means refusal, and the reason it left in "why" becomes the
    // answer.
    if (m_codes.send(request.field(QStringLiteral("mobile")), &why).isEmpty())
        return Reply::answer(false, why);
    return Reply::answer(true, QStringLiteral("验证码已发送"));
}

Reply AccountService::changeDriMobile(const RecordedRequest &request, const QString &mobile)
{
    const QString token = request.field(QStringLiteral("token"));
    const QString newMobile = request.field(QStringLiteral("mobile"));
    if (!SmsCodes::isMobile(newMobile))
        return Reply::answer(false, QString::fromUtf8(SmsCodes::invalidMobile));
    // Both confirmations must be fresh at this moment: with the old number confirmed at 0 s and
    // the new one at 500 s, a change at 590 s passes and one at 600 s is refused. confirmed()
    // takes the mutex itself, and the mutex is not recursive, so these calls must stay ahead of
    // the lock below.
    if (!confirmed(token, mobile) || !confirmed(token, newMobile))
        return Reply::answer(false, QString::fromUtf8(unconfirmed));
    if (!m_drivers.changeMobile(mobile, newMobile))
        return Reply::answer(false, QString::fromUtf8(taken));
    m_codes.use(mobile);
    m_codes.use(newMobile);
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Every confirmation of this session goes, so a further change needs both numbers confirmed
    // again. Other sessions keep theirs.
    for (auto it = m_confirmed.begin(); it != m_confirmed.end();)
        it = it->first.first == token ? m_confirmed.erase(it) : std::next(it);
    return Reply::answer(true, QStringLiteral("修改成功"));
}

// The re-submitted profile: its fields and four JPEG photos; the driver waits for
// vetting again.
Reply AccountService::updateDriver(const RecordedRequest &request)
{
    const QString mobile = m_drivers.mobileOfToken(partField(request, "token"));
    if (mobile.isEmpty())
        return SampleService::sessionExpired();
    const QString name = partField(request, "driName");
    const QString area = partField(request, "area");
    const QString plate = partField(request, "ln");
    // toInt() yields 0 on missing or garbled text, which would pass as a valid recType or radio,
    // hence the separate flags.
    bool seatsOk = false, recTypeOk = false, radioOk = false;
    const int seats = partField(request, "seats").toInt(&seatsOk);
    const int recType = partField(request, "recType").toInt(&recTypeOk);
    const int radio = partField(request, "radio").toInt(&radioOk);
    if (name.isEmpty() || area.isEmpty() || plate.isEmpty() || !seatsOk || seats < 1 || seats > 6 || !recTypeOk
        || recType < 0 || recType > 1 || !radioOk || radio < 0)
        return uploadAnswer(false, QStringLiteral("资料不完整"));
    for (const char *photo : {"licImg", "carImg", "idImg", "insureImg"}) {
        bool found = false;
        for (const RecordedPart &part : request.parts)
            found = found || (part.name == QLatin1String(photo) && isJpeg(part));
        if (!found)
            return uploadAnswer(false, QStringLiteral("请上传四张证件照片"));
    }
    // Reached only when all fields and photos have passed, so a refused upload leaves the stored
    // profile as it was.
    m_drivers.update(mobile, {{QStringLiteral("driver_name"), name},
                              {QStringLiteral("area"), area},
                              {QStringLiteral("car_no"), plate},
                              {QStringLiteral("seats"), seats},
                              {QStringLiteral("recType"), recType},
                              {QStringLiteral("radio"), radio},
                              {QStringLiteral("status"), 0}});
    return uploadAnswer(true, QStringLiteral("提交成功"));
}

} // namespace sandbox
