/*
 * Answers picture requests from a disk cache first and from the network otherwise, and hands each
 * result to the callbacks waiting for it. load() queues a waiter under the address, and the first
 * waiter for an address starts fetch(). finished() then checks, decodes and stores the bytes, and
 * deliver() empties the queue through call(). The setImage() overloads are built on load() and
 * stamp the widget with the address it now expects, so a late answer for an earlier address is
 * ignored.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/BoundedDownload.h"
#include "platform/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/Platform.h"
#include "platform/ui/ImageView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace vantro {

namespace {

const char *const kUrlProperty = "vantroImageLoaderUrl";
constexpr qint64 kCacheBytes = 100 * 1024 * 1024;
constexpr qint64 kReadAheadBytes = 256 * 1024;

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ImageLoader &ImageLoader::shared()
{
    // Owned by the application so that it goes before the network stack does.
    static QPointer<ImageLoader> instance;
    // The QPointer turns null when the application deletes the loader, so a later call builds a
    // new one instead of returning a dangling reference.
    if (!instance)
        instance = new ImageLoader(defaultCacheDirectory(), QCoreApplication::instance());
    return *instance;
}

// The network manager is not given the disk cache. Only load() and store() read and write pictures
// there, so a cached picture is used without asking the server whether it changed.
ImageLoader::ImageLoader(const QString &cacheDirectory, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_cache(new QNetworkDiskCache(this))
{
    QDir().mkpath(cacheDirectory);
    m_cache->setCacheDirectory(cacheDirectory);
    m_cache->setMaximumCacheSize(kCacheBytes);
    // Another host never learns which pictures the driver looks at.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::load(const QUrl &url, const QObject *context, Completion completion)
{
    // hasContext is recorded now because a QPointer that is null later cannot tell "no context
    // given" from "context destroyed".
    Waiter waiter{context != nullptr, context, std::move(completion)};
    if (!isWebAddress(url)) {
        // Only pictures on the web: an address from a reply must not read local files.
        QTimer::singleShot(0, this, [waiter] { call(waiter, QImage()); });
        return;
    }
    // data() hands over ownership of the device it returns, hence the unique_ptr; null means the
    // address is not cached.
    if (std::unique_ptr<QIODevice> cached{m_cache->data(url)}) {
        const QImage image = ImageDecoder::decode(cached->readAll());
        if (!image.isNull()) {
            QTimer::singleShot(0, this, [waiter, image] { call(waiter, image); });
            return;
        }
        m_cache->remove(url);   // unreadable: fetch it again
    }
    // The waiter is queued before the count is tested. With three loads of one address in flight,
    // the first makes the size 1 and fetches; the second and third only join the queue.
    auto &waiters = m_waiting[url];
    waiters.push_back(std::move(waiter));
    if (waiters.size() == 1)
        fetch(url);
}

void ImageLoader::setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder, Completion completion)
{
    if (!label)
        return;
    if (placeholder.isNull())
        label->clear();
    else
        label->setPixmap(placeholder);
    // Stamped before load() so that the completion can compare. The label is also passed as
    // context, which the raw pointer in the lambda relies on: call() drops the completion once the
    // label is destroyed.
    label->setProperty(kUrlProperty, url);
    load(url, label, [label, url, completion = std::move(completion)](const QImage &image) {
        if (label->property(kUrlProperty).toUrl() != url)
            return;     // the label was given another picture meanwhile
        if (!image.isNull()) {
            const QSize target = label->size();
            // A label without an area gets the picture unscaled. Otherwise a 400x200 picture in a
            // 100x100 label becomes 100x50.
            const QImage fitted = target.isEmpty() ? image
                                                   : image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            label->setPixmap(QPixmap::fromImage(fitted));
        }
        if (completion)
            completion(image);
    });
}

void ImageLoader::setImage(ImageView *view, const QUrl &url, const QPixmap &placeholder, Completion completion)
{
    if (!view)
        return;
    view->setImage(placeholder);
    view->setProperty(kUrlProperty, url);
    load(url, view, [view, url, completion = std::move(completion)](const QImage &image) {
        // A superseded load skips the caller's completion as well, not just the picture.
        if (view->property(kUrlProperty).toUrl() != url)
            return;
        if (!image.isNull())
            view->setImage(QPixmap::fromImage(image));
        if (completion)
            completion(image);
    });
}

QString ImageLoader::cacheDirectory() const
{
    return m_cache->cacheDirectory();
}

bool ImageLoader::isCached(const QUrl &url) const
{
    // Looks at the entry's metadata only; load() may still discard the entry if its bytes do not
    // decode.
    return m_cache->metaData(url).isValid();
}

void ImageLoader::clearCache()
{
    m_cache->clear();
}

QString ImageLoader::defaultCacheDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

void ImageLoader::fetch(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    BoundedDownload::collect(reply, kMaximumPictureBytes, kReadAheadBytes, this,
                             [this, reply](const QByteArray &bytes) { finished(reply, bytes); });
    // The transfer timeout fires only on silence.
    Platform::get().clock->singleShot(kLoadDeadlineMs, reply, [reply] { reply->abort(); });
}

void ImageLoader::finished(QNetworkReply *reply, const QByteArray &bytes)
{
    reply->deleteLater();
    // The address as requested, which is the key in m_waiting; after a redirect reply->url() can
    // differ.
    const QUrl url = reply->request().url();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
    // Any failure here leaves the image null, and deliver() still runs so that the waiters get
    // their answer. A reply without a status reads as 0 and fails the range.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && !BoundedDownload::isTooLarge(reply, bytes.size(), kMaximumPictureBytes)) {
        image = ImageDecoder::decode(bytes);
        if (!image.isNull())
            store(url, bytes, reply);
    }
    deliver(url, image);
}

void ImageLoader::store(const QUrl &url, const QByteArray &bytes, QNetworkReply *reply)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setRawHeaders(reply->rawHeaderPairs());
    // prepare() may return null, in which case the picture is delivered but not cached. insert()
    // must get the very device that prepare() returned.
    if (QIODevice *device = m_cache->prepare(meta)) {
        device->write(bytes);
        m_cache->insert(device);
    }
}

void ImageLoader::deliver(const QUrl &url, const QImage &image)
{
    const auto found = m_waiting.find(url);
    if (found == m_waiting.end())
        return;
    // The queue is taken out and erased before any completion runs, because a completion may call
    // load() for the same address. That call then finds no queue and can start a new request.
    const std::vector<Waiter> waiters = std::move(found->second);
    m_waiting.erase(found);
    for (const Waiter &waiter : waiters)
        call(waiter, image);
}

void ImageLoader::call(const Waiter &waiter, const QImage &image)
{
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.completion)
        waiter.completion(image);
}

} // namespace vantro
