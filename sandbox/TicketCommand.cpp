#include "sandbox/TicketCommand.h"

#include "sandbox/TicketPicture.h"

#include <httplib.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <ostream>

namespace sandbox {

bool TicketCommand::isCommand(const std::string &word)
{
    return word == "ticket";
}

const char *TicketCommand::usage()
{
    return "usage: vantro-sandbox ticket BKID FILE.png\n"
           "  prints the booking's ride ticket and writes its QR code to FILE.png\n";
}

int TicketCommand::run(const std::vector<std::string> &args, const std::string &host, int port,
                       std::ostream &out, std::ostream &err)
{
    if (args.size() != 3 || !isCommand(args[0]) || args[1].empty() || args[2].empty()) {
        err << usage();
        return 2;
    }
    const QJsonObject body{{QStringLiteral("bkId"), QString::fromStdString(args[1])}};
    httplib::Client client(host, port);
    client.set_connection_timeout(3);
    client.set_read_timeout(5);
    const auto response = client.Post("/admin/ticket", QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                                      "application/json");
    if (!response) {
        err << "the stand-in service is not reachable on " << host << ":" << port << " ("
            << httplib::to_string(response.error()) << ")\n";
        return 1;
    }
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(response->body)).object();
    if (response->status != 200) {
        const QString error = reply.value(QStringLiteral("error")).toString();
        err << "refused: " << (error.isEmpty() ? response->body : error.toStdString()) << "\n";
        return 1;
    }
    const QString ticket = reply.value(QStringLiteral("ticket")).toString();
    QFile file(QString::fromStdString(args[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(TicketPicture::png(ticket)) < 0 || !file.flush()) {
        err << "cannot write " << args[2] << ": " << file.errorString().toStdString() << "\n";
        return 1;
    }
    out << ticket.toStdString() << "\n";
    return 0;
}

} // namespace sandbox
