#include "sandbox/BookingCommand.h"

#include "sandbox/AdminClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <ostream>

namespace sandbox {

bool BookingCommand::isCommand(const std::string &word)
{
    return word == "book" || word == "cancel" || word == "take";
}

const char *BookingCommand::usage()
{
    return "usage: vantro-sandbox book [json] | cancel BKID | take BKID\n"
           "  json: an object whose members are laid over the sample booking\n";
}

int BookingCommand::run(const std::vector<std::string> &args, const std::string &host, int port,
                        std::ostream &out, std::ostream &err)
{
    const bool book = !args.empty() && args[0] == "book";
    const bool wellFormed = !args.empty() && isCommand(args[0])
                            && (book ? args.size() <= 2 : args.size() == 2 && !args[1].empty());
    if (!wellFormed) {
        err << usage();
        return 2;
    }
    QJsonObject body;
    if (book && args.size() == 2) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(args[1]));
        if (!doc.isObject()) {
            err << "the json argument must be a JSON object\n" << usage();
            return 2;
        }
        body = doc.object();
    } else if (!book) {
        body.insert(QStringLiteral("bkId"), QString::fromStdString(args[1]));
    }

    const std::optional<QJsonObject> reply = AdminClient::post(host, port, "/admin/" + args[0], body, err);
    if (!reply)
        return 1;
    const std::string bkId = reply->value(QStringLiteral("bkId")).toString().toStdString();
    const int drivers = reply->value(QStringLiteral("drivers")).toInt();
    if (args[0] == "book")
        out << "booked " << bkId << ", offered to " << drivers << " driver(s) on duty\n";
    else if (args[0] == "cancel")
        out << "cancelled " << bkId << ", told " << drivers << " driver(s)\n";
    else
        out << bkId << " is now another driver's\n";
    return 0;
}

} // namespace sandbox
