#pragma once

#include "net/JJLogFile.h"

#include <QString>

namespace vantro {

// "Class::operation" from a compiler's pretty function name, without return type,
// arguments, template arguments or our namespace ("HttpUtil::startNormalAsyncAction").
QString qualifiedFunctionName(const char *prettyFunction);

// A log file message: "%s [Line %d] %@", the operation, the source line, the text.
QString logMessage(const char *prettyFunction, int line, const QString &text);

} // namespace vantro

// Writes text to the log file as a message of the operation and line it stands in.
#define VANTRO_LOG(text) \
    ::vantro::JJLogFile::log2fileWithLog(::vantro::logMessage(__PRETTY_FUNCTION__, __LINE__, (text)))
