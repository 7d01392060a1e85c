#pragma once

#include <QString>
#include <QVariantMap>

namespace vantro {

// What the log may show of requests and replies: passwords, session tokens and
// SMS codes never reach the file.

// "{name=value, ...}" in the fields' order; the value of a field whose name holds
// "pwd" or "token" in any letter case, or is "code", shows as "***".
QString redactedFieldListing(const QVariantMap &fields);

// The reply text as it came, but with the value of every member named "token", at
// any depth, replaced by "***". Text that is not JSON is scanned the same way.
QString redactedReplyText(const QString &text);

} // namespace vantro
