#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sandbox {

// "vantro-sandbox vet <mobile>": vets a registered driver on the running stand-in
// through its admin path, so that his next login finds him vetted.
class VetCommand {
public:
    // args start with "vet". Answers the exit status: 0 done, 1 the stand-in could not
    // be reached or refused (no such driver), 2 a usage error.
    static int run(const std::vector<std::string> &args, const std::string &host, int port,
                   std::ostream &out, std::ostream &err);

    static bool isCommand(const std::string &word);
    static const char *usage();
};

} // namespace sandbox
