#pragma once

#include "net/JJLogFile.h"

#include <QString>

namespace vantro {

// "Class::operation" from a compiler's pretty function name, without return type,
// arguments, template arguments or our namespace ("HttpUtil::startNormalAsyncAction").
QString qualifiedFunctionName(const char *prettyFunction);

// A log file message: "%s [Line %d] %@", the operation, the source line, the text.
QString logMessage(const char *prettyFunction, int line, const QString &text);
// The same with the operation's name already made (qualifiedFunctionName).
QString logMessage(const QString &operation, int line, const QString &text);

} // namespace vantro

// Writes text to the log file as a message of the operation and line it stands in.
// The operation's name is made once per place (the lambda's static), not per line.
#define VANTRO_LOG(text) \
    ::vantro::JJLogFile::log2fileWithLog(::vantro::logMessage( \
        [](const char *prettyFunction) -> const QString & { \
            static const QString operation = ::vantro::qualifiedFunctionName(prettyFunction); \
            return operation; \
        }(__PRETTY_FUNCTION__), \
        __LINE__, (text)))
