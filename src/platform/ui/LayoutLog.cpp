/*
 * Defines the logging category that the layout's reports go through.
 */
#include "platform/ui/LayoutLog.h"

namespace vantro {

Q_LOGGING_CATEGORY(lcLayout, "vantro.layout")

} // namespace vantro
