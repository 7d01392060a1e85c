/*
 * Turns a session token into its 64-character owner key; equal tokens give equal keys.
 */
#include "platform/SystemNoteStore.h"

#include <QCryptographicHash>

namespace vantro {

QString SystemNoteStore::ownerKey(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace vantro
