/*
 * Keeps drivers and sessions in two maps joined by the mobile number: one holds password and
 * record by mobile, the other the mobile by token. A login would check the password, open a
 * session and read the record; later requests turn their token back into a mobile and use that for
 * the other calls. One mutex guards both maps, and the public methods defined here that touch them
 * take it for their whole body or from the first map access on. Records are handed out as copies,
 * so a change reaches the registry only through its own methods.
 */
#include "sandbox/DriverRegistry.h"

#include <QRandomGenerator>

namespace sandbox {

namespace {

// Compares every byte whatever the guess.
bool samePassword(const QString &given, const QString &stored)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = stored.toUtf8();
    // Differing lengths already leave a bit set here, which the loop can't clear since it only
    // ORs. Without this, "1234561" would match a stored "123456", because the stored bytes repeat
    // from the start once they run out.
    unsigned difference = unsigned(a.size() ^ b.size());
    // The loop runs over the guess, so the number of rounds depends on what was given and not on
    // the stored password. The modulo keeps the index within the stored bytes, and an empty stored
    // password is compared as zeros, which also avoids dividing by zero.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= unsigned(uchar(a.at(i)) ^ uchar(b.isEmpty() ? 0 : b.at(i % b.size())));
    return difference == 0;
}

QString newToken()
{
    // Four 32-bit words are 16 bytes, which toHex turns into the 32 digits of a token. They come
    // from the system generator, not from a seeded one whose sequence could be repeated.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

QJsonObject sampleRecord(int status, const char *driverId, const QString &name, const QString &area,
                         const QString &plate, qint64 seats, const QString &line)
{
    return {
        {QStringLiteral("status"), status},
        {QStringLiteral("type"), 1},
        {QStringLiteral("time"), QStringLiteral("20261201083000")},
        {QStringLiteral("driver_id"), QString::fromLatin1(driverId)},
        {QStringLiteral("driver_name"), name},
        {QStringLiteral("area"), area},
        {QStringLiteral("car_no"), plate},
        {QStringLiteral("seats"), seats},
        {QStringLiteral("recType"), 0},
        {QStringLiteral("radio"), 5000},
        {QStringLiteral("line"), line},
        {QStringLiteral("flag"), 0},
    };
}

} // namespace

DriverRegistry::DriverRegistry()
{
    // The README's sample drivers: vetted, not yet vetted, frozen.
    const QString password = QStringLiteral("123456");
    add(QStringLiteral("13800138000"), password,
        sampleRecord(1, "D10001", QStringLiteral("王师傅"), QStringLiteral("郑州"), QStringLiteral("豫A12345"), 4,
                     QStringLiteral("郑州-洛阳")));
    add(QStringLiteral("13800138001"), password,
        sampleRecord(0, "D10002", QStringLiteral("张师傅"), QStringLiteral("开封"), QStringLiteral("豫B23456"), 6,
                     QStringLiteral("开封-郑州")));
    add(QStringLiteral("13800138002"), password,
        sampleRecord(2, "D10003", QStringLiteral("赵师傅"), QStringLiteral("洛阳"), QStringLiteral("豫C34567"), 3,
                     QStringLiteral("洛阳-郑州")));
}

// Takes no lock: the constructor runs before any other thread can see the object, and addNew calls
// this with the mutex held, which a second lock of the non-recursive mutex would deadlock. An
// existing entry is replaced, so the check for a taken number is the caller's. The mobile is
// written into the record here so that it agrees with the map's key.
void DriverRegistry::add(const QString &mobile, const QString &password, QJsonObject record)
{
    record.insert(QStringLiteral("mobile"), mobile);
    m_drivers[mobile] = Driver{password, std::move(record)};
}

bool DriverRegistry::passwordMatches(const QString &mobile, const QString &password) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(mobile);
    // An unknown number is compared too, against nothing it could match.
    const bool same = samePassword(password, it == m_drivers.end() ? QString() : it->second.password);
    return it != m_drivers.end() && same;
}

QJsonObject DriverRegistry::recordOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(mobile);
    return it == m_drivers.end() ? QJsonObject() : it->second.record;
}

bool DriverRegistry::update(const QString &mobile, const QJsonObject &fields)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(mobile);
    if (it == m_drivers.end())
        return false;
    // Members not named in the fields keep their values; those named are added or replaced whole,
    // nested objects included.
    for (auto field = fields.begin(); field != fields.end(); ++field)
        it->second.record.insert(field.key(), field.value());
    return true;
}

bool DriverRegistry::setPassword(const QString &mobile, const QString &password)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(mobile);
    if (it == m_drivers.end())
        return false;
    it->second.password = password;
    return true;
}

bool DriverRegistry::changeMobile(const QString &oldMobile, const QString &newMobile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_drivers.find(oldMobile);
    // Moving a driver to the number he already has counts as taken and gives false. All checks
    // come before the first change, so a refusal leaves the registry as it was.
    if (it == m_drivers.end() || newMobile.isEmpty() || m_drivers.count(newMobile))
        return false;
    // Moved out before the erase, which destroys the node and invalidates the iterator.
    Driver driver = std::move(it->second);
    m_drivers.erase(it);
    driver.record.insert(QStringLiteral("mobile"), newMobile);
    m_drivers[newMobile] = std::move(driver);
    // Sessions are keyed by token, so each of the driver's logins goes on working with the token
    // it has; only the number behind it changes.
    for (auto &session : m_sessions) {
        if (session.second == oldMobile)
            session.second = newMobile;
    }
    return true;
}

bool DriverRegistry::isRegistered(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_drivers.count(mobile) != 0;
}

bool DriverRegistry::addNew(const QString &mobile, const QString &password, const QJsonObject &record)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_drivers.count(mobile))
        return false;
    add(mobile, password, record);
    return true;
}

QString DriverRegistry::openSession(const QString &mobile)
{
    // Made before the lock is taken, as it touches no shared state. The mobile isn't checked here,
    // so the caller must pass a known one. Earlier tokens of the same driver stay valid beside the
    // new one.
    const QString token = newToken();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[token] = mobile;
    return token;
}

QString DriverRegistry::mobileOfToken(const QString &token) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sessions.find(token);
    return it == m_sessions.end() ? QString() : it->second;
}

} // namespace sandbox
