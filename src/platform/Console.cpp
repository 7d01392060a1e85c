/*
 * Writes notes at debug level under the "vantro" category, without quotes.
 */
#include "platform/Console.h"

namespace vantro {

Q_LOGGING_CATEGORY(lcConsole, "vantro")

void consoleNote(const QString &text)
{
    qCDebug(lcConsole).noquote() << text;
}

} // namespace vantro
