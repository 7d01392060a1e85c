#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sandbox {

// "vantro-sandbox push <kind> [json]": sends one remote notification to every
// client of the running stand-in's push service, through its admin path.
// Kinds: offer (a booking offer), cancel (a cancelled booking), note (a system
// note), relogin (a forced logout). The optional JSON object's members are laid
// over the notification's "from" object: push offer '{"bkId":"B42","num":3}'.
class PushCommand {
public:
    // args are the words after "push". Answers the exit status: 0 sent, 1 the
    // stand-in could not be reached or refused, 2 a usage error.
    static int run(const std::vector<std::string> &args, const std::string &host, int port,
                   std::ostream &out, std::ostream &err, const std::string &prefix = "/push");

    // The notification's JSON text for a kind, or empty with error set.
    static std::string payload(const std::string &kind, const std::string &overrides, std::string &error);

    static const char *usage();
};

} // namespace sandbox
