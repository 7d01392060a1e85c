#pragma once

#include <QDateTime>
#include <QJsonObject>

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

    // The sample "from" object of a kind (empty for an unknown kind); an offer's
    // bkId is made of the time, so that each offer is new to the app.
    static QJsonObject sampleFrom(const std::string &kind, const QDateTime &now = QDateTime::currentDateTime());
    // The whole notification for a "from" object: its alert and the object as text.
    static std::string notification(const QJsonObject &from);

    static const char *usage();
};

} // namespace sandbox
