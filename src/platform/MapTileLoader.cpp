/*
 * Finds map tiles in memory, then on disk, then over the network, and answers the requesters
 * through callbacks. m_pending holds one entry for each key being worked on, with its waiters and,
 * during a download, its reply; later requests for that key join the entry. deliver() and cancel()
 * take entries out, so a late answer for a removed key finds nobody. The disk cache is not handed
 * to the network manager: the loader fills it itself, and only with bytes that decoded as a
 * picture.
 */
#include "platform/MapTileLoader.h"

#include "platform/AppSettings.h"
#include "platform/BoundedDownload.h"
#include "platform/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace vantro {

namespace {

constexpr qint64 kReadAheadBytes = 64 * 1024;

} // namespace

MapTileLoader::MapTileLoader(const QString &cacheDirectory, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_disk(new QNetworkDiskCache(this))
    , m_memory(kMemoryTiles)
{
    QDir().mkpath(cacheDirectory);
    m_disk->setCacheDirectory(cacheDirectory);
    m_disk->setMaximumCacheSize(kDiskCacheBytes);
    // Another host never learns where the driver looks.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

MapTileLoader::~MapTileLoader()
{
    // The waiters go unanswered: their views are going too.
    const QHash<MapTileKey, Pending> pending = std::exchange(m_pending, {});
    for (const Pending &p : pending) {
        if (p.reply) {
            // abort() emits the reply's finished signal at once, which must not reach an object
            // being destroyed. The replies belong to the network manager and are deleted with it.
            p.reply->disconnect(this);
            p.reply->abort();
        }
    }
}

QString MapTileLoader::defaultCacheDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("tiles"));
}

QString MapTileLoader::cacheDirectory() const
{
    return m_disk->cacheDirectory();
}

QUrl MapTileLoader::urlFor(const MapTileKey &key)
{
    QString text = AppSettings::current().MapTileURL;
    if (text.isEmpty())
        return {};
    text.replace(QLatin1String("{z}"), QString::number(key.z))
        .replace(QLatin1String("{x}"), QString::number(key.x))
        .replace(QLatin1String("{y}"), QString::number(key.y));
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    // A template that leads to a local file or names no host counts as no address, and its
    // requests are answered with false.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

const QPixmap *MapTileLoader::tile(const MapTileKey &key) const
{
    // The cache owns the pixmap and may drop it at a later insertion, so the pointer is for
    // immediate use and not for keeping.
    return m_memory.object(key);
}

void MapTileLoader::request(const MapTileKey &key, const QObject *requester, Done done)
{
    Pending &pending = m_pending[key];
    pending.waiters.push_back({requester, requester, std::move(done)});
    // The first waiter starts the work; the others share its outcome, so two views showing the
    // same tile cause one download.
    if (pending.waiters.size() > 1)
        return;
    // The address is made once, for the disk cache and the network alike.
    const bool inMemory = m_memory.contains(key);
    const QUrl url = inMemory ? QUrl() : urlFor(key);
    if (inMemory || (!url.isEmpty() && takeFromDisk(key, url))) {
        // Answered on a later turn of the event loop, so that done never runs inside request(),
        // where the caller may still be going through its own lists. A cancel() in between removes
        // the entry and deliver() then does nothing.
        QTimer::singleShot(0, this, [this, key] { deliver(key, true); });
        return;
    }
    if (url.isEmpty()) {
        QTimer::singleShot(0, this, [this, key] { deliver(key, false); });
        return;
    }
    fetch(key, url);
}

void MapTileLoader::cancel(const MapTileKey &key, const QObject *requester)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end())
        return;
    // Waiters whose requester has died are cleared out too, so they cannot keep a download going
    // that nobody wants.
    std::erase_if(found->waiters, [requester](const Waiter &w) { return w.requester == requester || !w.alive; });
    if (!found->waiters.empty())
        return;
    QNetworkReply *reply = found->reply;
    m_pending.erase(found);
    if (reply) {
        // Cut off first, because abort() emits finished at once and the entry is already gone.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool MapTileLoader::takeFromDisk(const MapTileKey &key, const QUrl &url)
{
    // The caller owns the device that data() returns. The entry's age is not looked at: a stored
    // tile serves for as long as it stays in the cache and decodes.
    const std::unique_ptr<QIODevice> cached{m_disk->data(url)};
    if (!cached)
        return false;
    const QImage image = ImageDecoder::decode(cached->readAll());
    if (image.isNull()) {
        m_disk->remove(url);    // unreadable: fetch it again
        return false;
    }
    m_memory.insert(key, new QPixmap(QPixmap::fromImage(image)));
    return true;
}

void MapTileLoader::fetch(const MapTileKey &key, const QUrl &url)
{
    QNetworkRequest request(url);
    if (!m_userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_userAgent);
    request.setTransferTimeout(kDeadlineMs);    // silence; the deadline below bounds the whole
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = m_network->get(request);
    // Noted in the entry so that cancel() and the destructor can abort the download.
    m_pending[key].reply = reply;
    BoundedDownload::collect(reply, kMaximumTileBytes, kReadAheadBytes, this,
                             [this, key, reply](const QByteArray &bytes) { finished(key, reply, bytes); });
    // A server that sends a few bytes now and then would never trip the transfer timeout.
    Platform::get().clock->singleShot(kDeadlineMs, reply, [reply] { reply->abort(); });
}

void MapTileLoader::finished(const MapTileKey &key, QNetworkReply *reply, const QByteArray &bytes)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = false;
    // Without an HTTP answer the status attribute is empty and reads as 0, which fails here too.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && bytes.size() <= kMaximumTileBytes) {
        const QImage image = ImageDecoder::decode(bytes);
        if (!image.isNull()) {
            m_memory.insert(key, new QPixmap(QPixmap::fromImage(image)));
            // Stored under the address first asked for, not the one a redirect led to, since
            // takeFromDisk() looks it up by what urlFor() gives.
            store(reply->request().url(), bytes);
            ok = true;
        }
    }
    deliver(key, ok);
}

void MapTileLoader::store(const QUrl &url, const QByteArray &bytes)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    if (QIODevice *device = m_disk->prepare(meta)) {
        device->write(bytes);
        m_disk->insert(device);
    }
}

void MapTileLoader::deliver(const MapTileKey &key, bool ok)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end())
        return;
    // The entry is removed before any callback runs, so a callback may request the same key again
    // and start afresh. Each requester is checked right before its call, as an earlier callback
    // may have destroyed it.
    const std::vector<Waiter> waiters = std::move(found->waiters);
    m_pending.erase(found);
    for (const Waiter &waiter : waiters) {
        if (waiter.alive && waiter.done)
            waiter.done(ok);
    }
}

} // namespace vantro
