#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sandbox {

// "vantro-sandbox pay alipay|wechat pay|cancel|fail": sets how the running stand-in's
// payment app answers the next orders, through its admin path (PayApp).
class PayCommand {
public:
    // args start with "pay". Answers the exit status: 0 done, 1 the stand-in could not
    // be reached or refused, 2 a usage error.
    static int run(const std::vector<std::string> &args, const std::string &host, int port, std::ostream &out,
                   std::ostream &err);

    static bool isCommand(const std::string &word) { return word == "pay"; }
    static const char *usage();
};

} // namespace sandbox
