#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sandbox {

// "vantro-sandbox book [json]", "cancel <bkId>", "take <bkId>": drive the running
// stand-in's bookings through its admin path (BookingService). book makes the
// sample booking of "push offer" (the JSON object's members laid over it) and
// offers it to every driver on duty; cancel cancels one and tells its drivers;
// take gives one to another driver, so that the app's grab is refused.
class BookingCommand {
public:
    // args start with the command's word. Answers the exit status: 0 done, 1 the
    // stand-in could not be reached or refused, 2 a usage error.
    static int run(const std::vector<std::string> &args, const std::string &host, int port,
                   std::ostream &out, std::ostream &err);

    static bool isCommand(const std::string &word);
    static const char *usage();
};

} // namespace sandbox
