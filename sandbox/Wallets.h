#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <vector>

namespace sandbox {

struct RecordedRequest;
struct Reply;

// The drivers' accounts on the stand-in service: balances in whole fen, paid top-ups,
// and the top-up orders it signed, for the run. An order is paid once, when a stand-in
// payment app brings it back with the stand-in's own signature (a key made at start).
// Thread-safe: the server's threads call it.
class Wallets {
public:
    // The sample driver whose account starts filled, and what it holds.
    static constexpr const char *sampleMobile = "13800138000";
    static constexpr qint64 sampleBalanceFen = 15050;
    static constexpr int sampleTopUps = 23;

    Wallets();

    // The app identifier that WeChat orders carry (the program's WechatAppId).
    void setWechatAppId(const QString &appid);

    qint64 balanceFen(const QString &mobile) const;
    // The balance as the service sends it: yuan, a JSON number.
    double balanceYuan(const QString &mobile) const;

    // "usrFee/addPay.shtml", "usrFee/getCash.shtml", "dri/getFeeList.shtml" for a
    // known driver.
    Reply addPay(const RecordedRequest &request, const QString &mobile);
    Reply getCash(const RecordedRequest &request, const QString &mobile);
    Reply getFeeList(const RecordedRequest &request, const QString &mobile);

    // A payment app paid an order ("alipay" or "wechat", the order as it came in):
    // a signed order not yet paid fills its driver's account; false for any other.
    bool paid(const QString &app, const RecordedRequest &order);

private:
    struct TopUp {
        qint64 amountFen = 0;
        qint64 confirmTime = 0;     // yyyyMMddHHmmss
        QString sourceId;           // the order number
    };
    struct Order {
        QString mobile;
        qint64 amountFen = 0;
        QString prepayId;           // WeChat orders only
        bool paid = false;
    };
    struct Account {
        qint64 balanceFen = 0;
        std::vector<TopUp> topUps;  // oldest first
    };

    QByteArray sign(const QByteArray &content) const;
    bool signedByUs(const QByteArray &content, const QString &signature) const;
    bool credit(const QString &orderNumber);

    const QByteArray m_key;
    mutable std::mutex m_mutex;
    QString m_appid;
    std::map<QString, Account> m_accounts;  // by mobile
    std::map<QString, Order> m_orders;      // by order number
    int m_nextOrder = 1;
};

} // namespace sandbox
