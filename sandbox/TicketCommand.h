#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sandbox {

// "vantro-sandbox ticket <bkId> <file.png>": asks the running stand-in for the
// booking's ride ticket through its admin path, prints the ticket's text and writes
// its QR code to the file, for the scanner (VANTRO_CAMERA=file:<file.png>) or a
// second screen to show.
class TicketCommand {
public:
    // args start with "ticket". Answers the exit status: 0 done, 1 the stand-in could
    // not be reached or refused, or the file could not be written, 2 a usage error.
    static int run(const std::vector<std::string> &args, const std::string &host, int port,
                   std::ostream &out, std::ostream &err);

    static bool isCommand(const std::string &word);
    static const char *usage();
};

} // namespace sandbox
