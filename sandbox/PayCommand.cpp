#include "sandbox/PayCommand.h"

#include "sandbox/AdminClient.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <ostream>

namespace sandbox {

const char *PayCommand::usage()
{
    return "usage: vantro-sandbox pay alipay|wechat pay|cancel|fail\n";
}

int PayCommand::run(const std::vector<std::string> &args, const std::string &host, int port, std::ostream &out,
                    std::ostream &err)
{
    const bool wellFormed = args.size() == 3 && isCommand(args[0]) && (args[1] == "alipay" || args[1] == "wechat")
                            && (args[2] == "pay" || args[2] == "cancel" || args[2] == "fail");
    if (!wellFormed) {
        err << usage();
        return 2;
    }
    const QJsonObject body{{QStringLiteral("app"), QString::fromStdString(args[1])},
                           {QStringLiteral("outcome"), QString::fromStdString(args[2])}};
    if (!AdminClient::post(host, port, "/admin/pay", body, err))
        return 1;
    out << "the " << args[1] << " app will " << args[2] << " the next orders\n";
    return 0;
}

} // namespace sandbox
