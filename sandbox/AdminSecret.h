#pragma once

#include <QString>

#include <string>

namespace sandbox {

// The secret of one run of a stand-in, which its admin paths require: a web page in
// the user's browser can post to loopback, but cannot read the user's files. The
// stand-in writes it where only the user can read it, one file per host and port:
//
//     $XDG_RUNTIME_DIR/vantro-sandbox/admin-<host>-<port>.secret
//     (without a runtime folder: ${XDG_CONFIG_HOME:-~/.config}/vantro-sandbox/...)
//
// the folder 0700, the file 0600; the commands read it and send it as the header.
class AdminSecret {
public:
    static constexpr const char *header = "X-Sandbox-Secret";

    // 64 random hex digits.
    static std::string make();

    static QString filePath(const std::string &host, int port);

    // Writes the secret for host:port, replacing the file of an earlier run; answers
    // the file, or nothing with error set when it cannot.
    static QString publish(const std::string &host, int port, const std::string &secret, QString &error);
    // Removes the published file if it still holds this secret (a later run may have
    // replaced it).
    static void withdraw(const QString &file, const std::string &secret);
    // The secret of the stand-in on host:port; empty when there is none.
    static std::string read(const std::string &host, int port);

    // Compares in a time that does not tell how much of a guess was right.
    static bool matches(const std::string &presented, const std::string &secret);
};

} // namespace sandbox
