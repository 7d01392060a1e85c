#include "sandbox/SampleService.h"

#include "sandbox/StandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace sandbox {

namespace {

// The one driver of the sample service (the README's "Sample driver").
constexpr char kSampleMobile[] = "13800138000";
constexpr char kSamplePassword[] = "123456";

// Takes as long whatever the guess: where a password differs tells nothing.
bool samePassword(const QString &given, const QString &stored)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = stored.toUtf8();
    unsigned difference = unsigned(a.size() ^ b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= unsigned(uchar(a.at(i)) ^ uchar(b.isEmpty() ? 0 : b.at(i % b.size())));
    return difference == 0;
}

QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

void SampleService::install(StandIn &standIn)
{
    // One line per path of the service; each answers like the real one.
    standIn.handle(QStringLiteral("usr/login.shtml"), [this](const RecordedRequest &r) { return login(r); });
    // The silent login with the saved login: the same checks and the same answer.
    standIn.handle(QStringLiteral("usr/autologin.shtml"), [this](const RecordedRequest &r) { return login(r); });
    standIn.handle(QStringLiteral("usr/setEqNo.shtml"), [this](const RecordedRequest &r) { return setEqNo(r); });
    standIn.handle(QStringLiteral("dri/repLoc.shtml"), [this](const RecordedRequest &r) { return repLoc(r); });
}

QString SampleService::pushRegistrationOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_pushRegistrations.find(mobile);
    return it == m_pushRegistrations.end() ? QString() : it->second;
}

QString SampleService::mobileOfToken(const QString &token) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sessions.find(token);
    return it == m_sessions.end() ? QString() : it->second;
}

QJsonObject SampleService::driverRecord(const QString &mobile)
{
    if (mobile != QLatin1String(kSampleMobile))
        return {};
    return {
        {QStringLiteral("status"), 1},
        {QStringLiteral("type"), 1},
        {QStringLiteral("time"), QStringLiteral("20261201083000")},
        {QStringLiteral("driver_id"), QStringLiteral("D10001")},
        {QStringLiteral("driver_name"), QStringLiteral("王师傅")},
        {QStringLiteral("area"), QStringLiteral("郑州")},
        {QStringLiteral("car_no"), QStringLiteral("豫A12345")},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("seats"), 4},
        {QStringLiteral("recType"), 0},
        {QStringLiteral("radio"), 5000},
        {QStringLiteral("line"), QStringLiteral("郑州-洛阳")},
        {QStringLiteral("flag"), 0},
    };
}

Reply SampleService::sessionExpired()
{
    return Reply::json(R"({"success":false,"code":2,"msg":"对不起用户已经过期，请登录后重新操作"})");
}

std::optional<std::pair<double, double>> SampleService::lastPositionOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_positions.find(mobile);
    if (it == m_positions.end())
        return std::nullopt;
    return it->second;
}

// The sample driver's record with a fresh session token; one answer for every wrong
// name or password, so that a guess tells nothing about which was wrong.
Reply SampleService::login(const RecordedRequest &request)
{
    const QString mobile = request.field(QStringLiteral("usrName"));
    const bool known = mobile == QLatin1String(kSampleMobile);
    if (!samePassword(request.field(QStringLiteral("pwd")), QString::fromLatin1(kSamplePassword)) || !known)
        return Reply::json(R"({"success":false,"code":1,"msg":"用户名或密码错误"})");

    const QString token = newToken();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_sessions[token] = mobile;
    }
    QJsonObject driver = driverRecord(mobile);
    driver.insert(QStringLiteral("success"), true);
    driver.insert(QStringLiteral("code"), 0);
    driver.insert(QStringLiteral("msg"), QStringLiteral("登录成功"));
    driver.insert(QStringLiteral("token"), token);
    return Reply::json(QJsonDocument(driver).toJson(QJsonDocument::Compact));
}

// The push identifier of a driver's device, so that pushes can reach him.
Reply SampleService::setEqNo(const RecordedRequest &request)
{
    const QString number = request.field(QStringLiteral("no"));
    if (number.isEmpty())
        return Reply::json(R"({"success":false,"code":1,"msg":"缺少设备号"})");
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pushRegistrations[request.field(QStringLiteral("mobile"))] = number;
    return Reply::success();
}

// Where a logged-in driver is now: x the latitude, y the longitude.
Reply SampleService::repLoc(const RecordedRequest &request)
{
    bool xOk = false;
    bool yOk = false;
    const double x = request.field(QStringLiteral("x")).toDouble(&xOk);
    const double y = request.field(QStringLiteral("y")).toDouble(&yOk);
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto session = m_sessions.find(request.field(QStringLiteral("token")));
    if (session == m_sessions.end())
        return sessionExpired();
    if (!xOk || !yOk)
        return Reply::json(R"({"success":false,"code":1,"msg":"位置无效"})");
    m_positions[session->second] = {x, y};
    return Reply::success();
}

} // namespace sandbox
