#include "sandbox/PushCommand.h"

#include "sandbox/AdminClient.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <ostream>

namespace sandbox {

namespace {

// Chosen from the final "from" object, so an override of "op" changes the alert too. Other
// operations show their "msg", which is an empty text when the member is absent.
QString alertFor(const QJsonObject &from)
{
    const QString op = from.value("op").toString();
    if (op == "bk_inf")
        return QStringLiteral("您有新的订单");
    if (op == "bk_cancle")
        return QStringLiteral("订单已取消");
    return from.value("msg").toString();
}

} // namespace

// The time is a parameter, so a fixed now gives a repeatable object. An unknown kind gives an
// empty object, which payload takes as its error sign.
QJsonObject PushCommand::sampleFrom(const std::string &kind, const QDateTime &now)
{
    // The pick-up is 1800 s ahead: at 10:00:00 the bkId ends in 100000 and goTime in 103000. Two
    // offers made within the same second share a bkId. The X members hold latitudes and the Y
    // members longitudes, both as text.
    if (kind == "offer") {
        // A fresh booking id each time: the app shows each offer only once.
        return {{"op", "bk_inf"},
                {"bkId", QStringLiteral("BK%1").arg(now.toString(QStringLiteral("yyyyMMddHHmmss")))},
                {"clientId", "C1001"},
                {"clientName", QStringLiteral("张先生")},
                {"goTime", now.addSecs(1800).toString(QStringLiteral("yyyyMMddHHmmss"))},
                {"fromAddr", QStringLiteral("郑州市金水区花园路与农业路交叉口")},
                {"fromX", "34.7725"},
                {"fromY", "113.6810"},
                {"toAddr", QStringLiteral("开封市龙亭区开封站")},
                {"toX", "34.7792"},
                {"toY", "114.3380"},
                {"mobile", "13800138001"},
                {"num", 2}};
    }
    if (kind == "cancel")   // "bk_cancle" is the service's spelling, kept on purpose
        return {{"op", "bk_cancle"}, {"bkId", "BK10001"}, {"clientName", QStringLiteral("张先生")}};
    if (kind == "note")
        return {{"op", "sysNotify"}, {"msg", QStringLiteral("系统通知：今晚22:00至24:00系统维护。")}};
    if (kind == "relogin")
        return {{"op", "relogin"},
                {"msg", QStringLiteral("您的账号已在其他设备登录，请重新登录")},
                {"time", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    return {};
}

std::string PushCommand::notification(const QJsonObject &from)
{
    // "from" carries the JSON as text, not as a nested object.
    const QJsonObject aps{{"alert", alertFor(from)}, {"sound", "default"}, {"badge", 1}};
    const QJsonObject notification{
        {"aps", aps},
        {"from", QString::fromUtf8(QJsonDocument(from).toJson(QJsonDocument::Compact))},
    };
    return QJsonDocument(notification).toJson(QJsonDocument::Compact).toStdString();
}

const char *PushCommand::usage()
{
    return "usage: vantro-sandbox push offer|cancel|note|relogin [json]\n"
           "  json: an object whose members are laid over the notification's \"from\" object\n";
}

std::string PushCommand::payload(const std::string &kind, const std::string &overrides, std::string &error)
{
    QJsonObject from = sampleFrom(kind, QDateTime::currentDateTime());
    if (from.isEmpty()) {
        error = "unknown kind '" + kind + "'";
        return {};
    }
    if (!overrides.empty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(overrides));
        // Malformed text and valid JSON of another type, such as an array, both end here.
        if (!doc.isObject()) {
            error = "the json argument must be a JSON object";
            return {};
        }
        const QJsonObject extra = doc.object();
        // Members are replaced one by one and not merged deeper: {"num":3} changes num alone, and
        // a nested object replaces the old value whole. A null is stored as null; it does not
        // remove the member.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            from.insert(it.key(), it.value());
    }
    return notification(from);
}

int PushCommand::run(const std::vector<std::string> &args, const std::string &host, int port,
                     std::ostream &out, std::ostream &err, const std::string &prefix)
{
    if (args.empty() || args.size() > 2) {
        err << usage();
        return 2;
    }
    std::string error;
    const std::string body = payload(args[0], args.size() > 1 ? args[1] : std::string(), error);
    if (body.empty()) {
        err << error << "\n" << usage();
        return 2;
    }

    const std::optional<QJsonObject> reply = AdminClient::post(host, port, prefix + "/admin/send", body, err);
    if (!reply)
        return 1;
    const int count = reply->value(QStringLiteral("registrations")).toInt();
    out << "sent to " << count << " registration(s): " << body << "\n";
    return 0;
}

} // namespace sandbox
