#include "sandbox/TicketCommand.h"

#include "sandbox/AdminClient.h"
#include "sandbox/TicketPicture.h"

#include <QFile>
#include <QJsonObject>
#include <QString>

#include <optional>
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
    // The command word counts as the first argument, hence three and not two.
    if (args.size() != 3 || !isCommand(args[0]) || args[1].empty() || args[2].empty()) {
        err << usage();
        return 2;
    }
    const QJsonObject body{{QStringLiteral("bkId"), QString::fromStdString(args[1])}};
    const std::optional<QJsonObject> reply = AdminClient::post(host, port, "/admin/ticket", body, err);
    if (!reply)
        return 1;
    const QString ticket = reply->value(QStringLiteral("ticket")).toString();
    QFile file(QString::fromStdString(args[2]));
    // flush() is checked too, because write() may only fill QFile's buffer and a full disk would
    // show up later.
    if (!file.open(QIODevice::WriteOnly) || file.write(TicketPicture::png(ticket)) < 0 || !file.flush()) {
        err << "cannot write " << args[2] << ": " << file.errorString().toStdString() << "\n";
        return 1;
    }
    out << ticket.toStdString() << "\n";
    return 0;
}

} // namespace sandbox
