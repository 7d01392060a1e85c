#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantro::test {

// Reads back the log file of the current test's library folder.
class LogFileReader {
public:
    static QByteArray bytes();
    static QStringList lines();         // without their line feeds
    // The lines without their time stamps.
    static QStringList messages();
    // Whether a line contains text.
    static bool contains(const QString &text);
};

} // namespace vantro::test
