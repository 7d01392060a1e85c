#include "sandbox/SampleService.h"

#include "sandbox/StandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>

namespace sandbox {

namespace {

// A whole number in decimal digits, with nothing around it.
std::optional<qint64> wholeNumber(const QString &text)
{
    // toLongLong() reports text that is no number, or one too large for 64 bits, through ok.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The first character must be a digit, which shuts out "-5", "+5" and " 5". A value returned
    // from here is therefore never negative, and updateDriverInf() relies on that.
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return value;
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
    // The order-taking settings: a token of no session gets the service's expired answer.
    const auto driverPath = [&](const char *path, DriverHandler handler) {
        handleDriverPath(standIn, m_drivers, path, std::move(handler));
    };
    driverPath("dri/upLine.shtml", std::bind_front(&SampleService::upLine, this));
    driverPath("usr/updateDriverInf.shtml", std::bind_front(&SampleService::updateDriverInf, this));
    m_smsCodes.install(standIn);
    m_account.install(standIn);
    driverPath("usr/changePwd.shtml", std::bind_front(&SampleService::changePwd, this));
    // The wallet handlers are bound to the wallets object inside m_drivers, not to this service;
    // the session check before them is the same.
    driverPath("usrFee/addPay.shtml", std::bind_front(&Wallets::addPay, &m_drivers.wallets()));
    driverPath("usrFee/getCash.shtml", std::bind_front(&Wallets::getCash, &m_drivers.wallets()));
    driverPath("dri/getFeeList.shtml", std::bind_front(&Wallets::getFeeList, &m_drivers.wallets()));
}

void SampleService::handleDriverPath(StandIn &standIn, const DriverRegistry &drivers, const char *path,
                                     DriverHandler handler)
{
    // The registry is captured by reference and must outlive the handler. The session is looked up
    // again on each request, and the handler gets the number found there, not one that the request
    // claims.
    standIn.handle(QString::fromLatin1(path), [&drivers, handler = std::move(handler)](const RecordedRequest &r) {
        const QString mobile = drivers.mobileOfToken(r.field(QStringLiteral("token")));
        return mobile.isEmpty() ? sessionExpired() : handler(r, mobile);
    });
}

QString SampleService::pushRegistrationOf(const QString &mobile) const
{
    // Server threads may be writing the map in setEqNo() meanwhile, so the lookup and the copy of
    // the value both happen under the lock.
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_pushRegistrations.find(mobile);
    return it == m_pushRegistrations.end() ? QString() : it->second;
}

QString SampleService::mobileOfToken(const QString &token) const
{
    return m_drivers.mobileOfToken(token);
}

QJsonObject SampleService::driverRecord(const QString &mobile) const
{
    return m_drivers.recordOf(mobile);
}

Reply SampleService::sessionExpired()
{
    // Code 2 sets an unknown session apart from the code 1 that login(), setEqNo() and repLoc()
    // give for input they refuse.
    return Reply::json(R"({"success":false,"code":2,"msg":"对不起用户已经过期，请登录后重新操作"})");
}

std::optional<std::pair<double, double>> SampleService::lastPositionOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_positions.find(mobile);
    // A driver who has not reported yet gives nullopt, so that no position is not mistaken for the
    // position 0, 0.
    if (it == m_positions.end())
        return std::nullopt;
    return it->second;
}

// The driver's kept record with a fresh session token; one answer for every wrong
// name or password, so that a guess tells nothing about which was wrong.
Reply SampleService::login(const RecordedRequest &request)
{
    const QString mobile = request.field(QStringLiteral("usrName"));
    if (!m_drivers.passwordMatches(mobile, request.field(QStringLiteral("pwd"))))
        return Reply::json(R"({"success":false,"code":1,"msg":"用户名或密码错误"})");

    // A session is opened only after the password has matched, so a failed login leaves none
    // behind.
    const QString token = m_drivers.openSession(mobile);
    QJsonObject driver = m_drivers.recordOf(mobile);
    // insert() replaces a key that exists, so these envelope values win over anything of the same
    // name in the record.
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
    // A later report for the same number replaces the earlier one: one device per number.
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
    // The numbers are parsed already, but the session is judged first: a request with a bad token
    // and a bad x gets the expired answer, not the one about the position.
    const QString mobile = mobileOfToken(request.field(QStringLiteral("token")));
    if (mobile.isEmpty())
        return sessionExpired();
    if (!xOk || !yOk)
        return Reply::json(R"({"success":false,"code":1,"msg":"位置无效"})");
    // Locked only now, after the session lookup, so that m_mutex is not held during a call into
    // the registry.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_positions[mobile] = {x, y};
    return Reply::success();
}

// The route: a departure and a destination city joined by "-".
Reply SampleService::upLine(const RecordedRequest &request, const QString &mobile)
{
    const QString line = request.field(QStringLiteral("line"));
    const QStringList sides = line.split(QLatin1Char('-'));
    // "A-B" gives two sides. "A" gives one and "A-B-C" three, and "A-" gives an empty second side;
    // these are refused.
    if (sides.size() != 2 || sides.at(0).isEmpty() || sides.at(1).isEmpty())
        return Reply::refusal(QStringLiteral("请选择出发城市和到达城市"));
    if (sides.at(0) == sides.at(1))
        return Reply::refusal(QStringLiteral("出发城市和到达城市不能相同"));
    // The line is stored as it was sent, in the same "line" key that a new registration leaves
    // empty.
    m_drivers.update(mobile, {{QStringLiteral("line"), line}});
    return Reply::success();
}

// The profile's name, area and plate with the seats (6 automatic), the booking type
// (0 real-time, 1 reservations) and the range in metres.
Reply SampleService::updateDriverInf(const RecordedRequest &request, const QString &mobile)
{
    const QString name = request.field(QStringLiteral("driName"));
    const QString area = request.field(QStringLiteral("area"));
    const QString plate = request.field(QStringLiteral("ln"));
    // Every check comes before the single update at the end, so a refused request changes nothing
    // in the record.
    if (name.isEmpty() || area.isEmpty() || plate.isEmpty())
        return Reply::refusal(QStringLiteral("姓名、地区和车牌号不能为空"));
    const std::optional<qint64> seats = wholeNumber(request.field(QStringLiteral("seats")));
    if (!seats || *seats < 1 || *seats > 6)
        return Reply::refusal(QStringLiteral("座位数须为1到6"));
    const std::optional<qint64> recType = wholeNumber(request.field(QStringLiteral("recType")));
    // An upper bound is enough, since wholeNumber() returns nothing below 0.
    if (!recType || *recType > 1)
        return Reply::refusal(QStringLiteral("接单类型无效"));
    const std::optional<qint64> radio = wholeNumber(request.field(QStringLiteral("radio")));
    if (!radio)
        return Reply::refusal(QStringLiteral("接单范围无效"));
    // One call writes the six values together. They use the keys that the registration filled, and
    // the login answers them from the record.
    m_drivers.update(mobile, {{QStringLiteral("driver_name"), name},
                              {QStringLiteral("area"), area},
                              {QStringLiteral("car_no"), plate},
                              {QStringLiteral("seats"), *seats},
                              {QStringLiteral("recType"), *recType},
                              {QStringLiteral("radio"), *radio}});
    return Reply::success();
}

Reply SampleService::changePwd(const RecordedRequest &request, const QString &mobile)
{
    const QString password = request.field(QStringLiteral("pwd"));
    if (password.isEmpty())
        return Reply::refusal(QStringLiteral("请输入新密码"));
    // The number comes from the session, so a mobile field in the request has no say in whose
    // password changes.
    m_drivers.setPassword(mobile, password);
    return Reply::success();
}

} // namespace sandbox
