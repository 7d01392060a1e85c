#pragma once

#include <QJsonObject>

#include <iosfwd>
#include <optional>
#include <string>

namespace sandbox {

// The commands' side of the running stand-in's admin paths: a JSON object posted to
// one with the run's secret (AdminSecret), its JSON reply read back.
class AdminClient {
public:
    // Posts the body to the path ("/admin/book"); answers the reply when the stand-in
    // did it, or nothing once it has told err why not: not reachable, or refused with
    // the reply's "error".
    static std::optional<QJsonObject> post(const std::string &host, int port, const std::string &path,
                                           const QJsonObject &body, std::ostream &err);
    // The same for a body that is JSON text already.
    static std::optional<QJsonObject> post(const std::string &host, int port, const std::string &path,
                                           const std::string &json, std::ostream &err);
};

} // namespace sandbox
