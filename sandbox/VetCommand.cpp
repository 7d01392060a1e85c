#include "sandbox/VetCommand.h"

#include "sandbox/AdminClient.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <ostream>

namespace sandbox {

bool VetCommand::isCommand(const std::string &word)
{
    return word == "vet";
}

const char *VetCommand::usage()
{
    return "usage: vantro-sandbox vet MOBILE\n"
           "  vets the registered driver of MOBILE from his next login on\n";
}

int VetCommand::run(const std::vector<std::string> &args, const std::string &host, int port,
                    std::ostream &out, std::ostream &err)
{
    if (args.size() != 2 || !isCommand(args[0]) || args[1].empty()) {
        err << usage();
        return 2;
    }
    const QJsonObject body{{QStringLiteral("mobile"), QString::fromStdString(args[1])}};
    if (!AdminClient::post(host, port, "/admin/vet", body, err))
        return 1;
    out << args[1] << " is vetted from his next login\n";
    return 0;
}

} // namespace sandbox
