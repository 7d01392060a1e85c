#pragma once

#include "platform/MapTileKey.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace vantro {

// Fetches the base map's tiles from the MapTileURL setting for every map view, over one
// kept client, and keeps them: decoded in memory for drawing, as fetched in a disk cache
// that outlives the run. A tile is refused when it is larger than kMaximumTileBytes, not
// complete by the deadline (on the platform's clock), redirected to another host, not
// 2xx, or not a picture ImageDecoder takes. Main thread only.
class MapTileLoader : public QObject {
    Q_OBJECT

public:
    // Done is told, later and once, whether the tile is now in memory.
    using Done = std::function<void(bool ok)>;

    static constexpr qint64 kMaximumTileBytes = 1024 * 1024;
    static constexpr int kDeadlineMs = 20000;
    static constexpr qint64 kDiskCacheBytes = 200 * 1024 * 1024;
    static constexpr int kMemoryTiles = 192;       // about 48 MB of bitmaps

    explicit MapTileLoader(const QString &cacheDirectory, QObject *parent = nullptr);
    ~MapTileLoader() override;

    // "<the user's cache folder>/tiles".
    static QString defaultCacheDirectory();
    QString cacheDirectory() const;

    // Sent with every request; empty sends Qt's own.
    void setUserAgent(const QByteArray &userAgent) { m_userAgent = userAgent; }

    // The address of a tile from the MapTileURL template; empty when there is none.
    static QUrl urlFor(const MapTileKey &key);

    // The decoded tile, when it is in memory; nullptr otherwise.
    const QPixmap *tile(const MapTileKey &key) const;

    // Brings the tile into memory, from the disk cache or the network, for the requester;
    // one request per tile whoever asks. Done runs after request() returns, unless the
    // requester is gone or has cancelled.
    void request(const MapTileKey &key, const QObject *requester, Done done);
    // The requester no longer wants the tile; a download nobody wants any more stops.
    void cancel(const MapTileKey &key, const QObject *requester);
    // Tiles asked for whose answer is still to come.
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Waiter {
        const QObject *requester;
        QPointer<const QObject> alive;
        Done done;
    };
    struct Pending {
        QNetworkReply *reply = nullptr;
        std::vector<Waiter> waiters;
    };

    bool takeFromDisk(const MapTileKey &key, const QUrl &url);
    void fetch(const MapTileKey &key, const QUrl &url);
    void finished(const MapTileKey &key, QNetworkReply *reply, const QByteArray &bytes);
    void store(const QUrl &url, const QByteArray &bytes);
    void deliver(const MapTileKey &key, bool ok);

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_disk;
    mutable QCache<MapTileKey, QPixmap> m_memory;
    QHash<MapTileKey, Pending> m_pending;
    QByteArray m_userAgent;
};

} // namespace vantro
