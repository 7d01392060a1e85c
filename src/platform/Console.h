#pragma once

#include <QLoggingCategory>
#include <QString>

namespace vantro {

Q_DECLARE_LOGGING_CATEGORY(lcConsole)

// A note for the debug console; it never goes to the log file.
void consoleNote(const QString &text);

} // namespace vantro
