#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace vantro {

// A download taken over as it comes and given up as soon as what came, or what the
// reply's header announces, is past its limit. Qt reads on ahead of its signals unless
// its buffer is bounded: the reply's is. Main thread only.
class BoundedDownload {
public:
    // finished(bytes) runs with context when the reply ends; bytes holds at most
    // maxBytes + 1 (more than maxBytes is too large).
    template <typename Finished>
    static void collect(QNetworkReply *reply, qint64 maxBytes, qint64 readAheadBytes, const QObject *context,
                        Finished finished)
    {
        reply->setReadBufferSize(readAheadBytes);
        auto received = std::make_shared<QByteArray>();
        const auto take = [reply, received, maxBytes] { takeMore(reply, *received, maxBytes); };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, take);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
        QObject::connect(reply, &QNetworkReply::finished, context,
                         [reply, received, take, finished = std::move(finished)] {
            if (reply->error() == QNetworkReply::NoError)
                take();     // the last bytes may come with the end
            finished(*received);
        });
    }

    // Past the limit by what came or by what the reply's header announces.
    static bool isTooLarge(QNetworkReply *reply, qint64 received, qint64 maxBytes);

private:
    static void takeMore(QNetworkReply *reply, QByteArray &received, qint64 maxBytes);
};

} // namespace vantro
