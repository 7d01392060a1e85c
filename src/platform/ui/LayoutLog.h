#pragma once

#include <QLoggingCategory>

namespace vantro {

// Reports of the constraint layout: descriptions it cannot use, conflicts and
// views whose frame stays undetermined (debug builds).
Q_DECLARE_LOGGING_CATEGORY(lcLayout)

} // namespace vantro
