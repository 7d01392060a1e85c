#include "sandbox/Wallets.h"

#include "sandbox/StandIn.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <optional>

namespace sandbox {

namespace {

constexpr qint64 kFenPerYuan = 100;
constexpr qint64 kMinimumYuan = 1;
constexpr qint64 kMaximumYuan = 200;


// Whole yuan in plain digits ("50"), within the limits of one top-up or withdrawal.
std::optional<qint64> wholeYuan(const QString &text)
{
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 yuan = text.toLongLong();
    if (yuan < kMinimumYuan || yuan > kMaximumYuan)
        return std::nullopt;
    return yuan;
}

QString yuanText(qint64 fen)
{
    return QStringLiteral("%1.%2").arg(fen / kFenPerYuan).arg(fen % kFenPerYuan, 2, 10, QLatin1Char('0'));
}

qint64 timeNumber(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss")).toLongLong();
}

// The WeChat fields the stand-in signs, in the order it signs them.
QByteArray wechatContent(const QString &appid, const QString &partnerid, const QString &prepayid,
                         const QString &package, const QString &noncestr, const QString &timestamp)
{
    return QStringLiteral("appid=%1&noncestr=%2&package=%3&partnerid=%4&prepayid=%5&timestamp=%6")
        .arg(appid, noncestr, package, partnerid, prepayid, timestamp)
        .toUtf8();
}

QByteArray randomKey()
{
    QByteArray key(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
    return key;
}

} // namespace

Wallets::Wallets() : m_key(randomKey())
{
    // The sample driver's account: 23 paid top-ups of the past days (three pages of
    // the history) and what is left of them.
    Account &sample = m_accounts[QString::fromLatin1(sampleMobile)];
    sample.balanceFen = sampleBalanceFen;
    const QDateTime first(QDate(2026, 12, 1), QTime(9, 0));
    for (int i = 0; i < sampleTopUps; ++i)
        sample.topUps.push_back({(10 + 10 * (i % 5)) * kFenPerYuan, timeNumber(first.addSecs(i * 3600 * 7)),
                                 QStringLiteral("VT2026%1").arg(i + 1, 6, 10, QLatin1Char('0'))});
}

void Wallets::setWechatAppId(const QString &appid)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_appid = appid;
}

qint64 Wallets::balanceFen(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_accounts.find(mobile);
    return it == m_accounts.end() ? 0 : it->second.balanceFen;
}

double Wallets::balanceYuan(const QString &mobile) const
{
    // Two decimals: the shortest text of the double is exactly the fen's.
    return double(balanceFen(mobile)) / double(kFenPerYuan);
}

Reply Wallets::addPay(const RecordedRequest &request, const QString &mobile)
{
    const std::optional<qint64> yuan = wholeYuan(request.field(QStringLiteral("amount")));
    if (!yuan)
        return Reply::refusal(QStringLiteral("充值金额无效"));
    const QString type = request.field(QStringLiteral("type"));
    if (type != QLatin1String("1") && type != QLatin1String("2"))
        return Reply::refusal(QStringLiteral("支付方式无效"));

    const std::lock_guard<std::mutex> lock(m_mutex);
    const QString number = QStringLiteral("VT%1%2")
                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd")))
                               .arg(m_nextOrder++, 6, 10, QLatin1Char('0'));
    Order order{mobile, *yuan * kFenPerYuan, QString(), false};
    QJsonObject body;
    if (type == QLatin1String("1")) {
        const QString data = QStringLiteral("partner=\"vantro\"&out_trade_no=\"%1\"&subject=\"充值\"&total_fee=\"%2\"")
                                 .arg(number, yuanText(order.amountFen));
        body.insert(QStringLiteral("data"), data);
        body.insert(QStringLiteral("sign"), QString::fromLatin1(sign(data.toUtf8())));
        body.insert(QStringLiteral("sign_type"), QStringLiteral("HMAC-SHA256"));
    } else {
        order.prepayId = QStringLiteral("wx%1").arg(QString::fromLatin1(sign(number.toUtf8()).left(28)));
        const QString partnerid = QStringLiteral("1900000109");
        const QString package = QStringLiteral("Sign=WXPay");
        const QString noncestr = QString::fromLatin1(sign(order.prepayId.toUtf8()).left(16));
        const QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch());
        body.insert(QStringLiteral("appid"), m_appid);
        body.insert(QStringLiteral("partnerid"), partnerid);
        body.insert(QStringLiteral("prepayid"), order.prepayId);
        body.insert(QStringLiteral("package"), package);
        body.insert(QStringLiteral("noncestr"), noncestr);
        body.insert(QStringLiteral("timestamp"), timestamp);
        body.insert(QStringLiteral("sign"), QString::fromLatin1(sign(
                                                wechatContent(m_appid, partnerid, order.prepayId, package, noncestr, timestamp))));
    }
    m_orders[number] = order;
    return Reply::succeeded(body);
}

Reply Wallets::getCash(const RecordedRequest &request, const QString &mobile)
{
    const std::optional<qint64> yuan = wholeYuan(request.field(QStringLiteral("amount")));
    if (!yuan)
        return Reply::refusal(QStringLiteral("提现金额无效"));
    const std::lock_guard<std::mutex> lock(m_mutex);
    Account &account = m_accounts[mobile];
    if (*yuan * kFenPerYuan > account.balanceFen)
        return Reply::refusal(QStringLiteral("余额不足"));
    account.balanceFen -= *yuan * kFenPerYuan;
    return Reply::succeeded();
}

Reply Wallets::getFeeList(const RecordedRequest &request, const QString &mobile)
{
    bool beginOk = false, endOk = false;
    const qint64 begin = request.field(QStringLiteral("begin")).toLongLong(&beginOk);
    const qint64 end = request.field(QStringLiteral("end")).toLongLong(&endOk);
    if (!beginOk || !endOk || begin < 0 || end < begin)
        return Reply::refusal(QStringLiteral("参数错误"));
    QJsonArray rows;
    qint64 count = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_accounts.find(mobile);
        if (it != m_accounts.end()) {
            const std::vector<TopUp> &topUps = it->second.topUps;
            count = qint64(topUps.size());
            // Newest first.
            for (qint64 i = begin; i < end && i < count; ++i) {
                const TopUp &topUp = topUps[std::size_t(count - 1 - i)];
                rows.append(QJsonObject{{QStringLiteral("amount"), double(topUp.amountFen) / double(kFenPerYuan)},
                                        {QStringLiteral("confirmTime"), topUp.confirmTime},
                                        {QStringLiteral("sourceId"), topUp.sourceId}});
            }
        }
    }
    return Reply::succeeded({{QStringLiteral("count"), count}, {QStringLiteral("data"), rows}});
}

bool Wallets::paid(const QString &app, const RecordedRequest &order)
{
    if (app == QLatin1String("alipay")) {
        // data&sign=...&sign_type=..., as the app hands it over.
        const QString text = order.field(QStringLiteral("order"));
        const qsizetype signAt = text.lastIndexOf(QLatin1String("&sign="));
        const qsizetype typeAt = text.lastIndexOf(QLatin1String("&sign_type="));
        if (signAt < 0 || typeAt < signAt)
            return false;
        const QString data = text.left(signAt);
        const QString signature = text.mid(signAt + 6, typeAt - signAt - 6);
        if (!signedByUs(data.toUtf8(), signature))
            return false;
        const QString marker = QStringLiteral("out_trade_no=\"");
        const qsizetype at = data.indexOf(marker);
        if (at < 0)
            return false;
        const qsizetype from = at + marker.size();
        return credit(data.mid(from, data.indexOf(u'"', from) - from));
    }
    if (app == QLatin1String("wechat")) {
        const auto field = [&](const char *name) { return order.field(QString::fromLatin1(name)); };
        const QByteArray content = wechatContent(field("appid"), field("partnerid"), field("prepayid"),
                                                 field("package"), field("noncestr"), field("timestamp"));
        if (!signedByUs(content, field("sign")))
            return false;
        QString number;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto &[orderNumber, kept] : m_orders)
                if (!kept.prepayId.isEmpty() && kept.prepayId == field("prepayid"))
                    number = orderNumber;
        }
        return !number.isEmpty() && credit(number);
    }
    return false;
}

bool Wallets::credit(const QString &orderNumber)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_orders.find(orderNumber);
    if (it == m_orders.end() || it->second.paid)
        return false;
    it->second.paid = true;
    Account &account = m_accounts[it->second.mobile];
    account.balanceFen += it->second.amountFen;
    account.topUps.push_back({it->second.amountFen, timeNumber(QDateTime::currentDateTime()), orderNumber});
    return true;
}

QByteArray Wallets::sign(const QByteArray &content) const
{
    return QMessageAuthenticationCode::hash(content, m_key, QCryptographicHash::Sha256).toHex();
}

bool Wallets::signedByUs(const QByteArray &content, const QString &signature) const
{
    const QByteArray expected = sign(content);
    const QByteArray given = signature.toLatin1();
    if (given.size() != expected.size())
        return false;
    int differ = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        differ |= expected[i] ^ given[i];
    return differ == 0;
}

} // namespace sandbox
