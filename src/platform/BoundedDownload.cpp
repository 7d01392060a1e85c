/*
 * Moves a reply's bytes into a buffer and aborts the reply once the received or announced size
 * passes the limit.
 */
#include "platform/BoundedDownload.h"

#include <QNetworkRequest>

namespace vantro {

bool BoundedDownload::isTooLarge(QNetworkReply *reply, qint64 received, qint64 maxBytes)
{
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    return received > maxBytes || (announced && length > maxBytes);
}

void BoundedDownload::takeMore(QNetworkReply *reply, QByteArray &received, qint64 maxBytes)
{
    // One byte past the limit proves the excess: with maxBytes 10 the buffer stops at 11.
    received.append(reply->read(maxBytes + 1 - received.size()));
    if (isTooLarge(reply, received.size(), maxBytes))
        reply->abort();
}

} // namespace vantro
