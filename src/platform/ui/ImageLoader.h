#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace vantro {

class ImageView;

// Loads pictures by their http(s) address, keeping every picture it fetched in a disk
// cache, from which later loads of the same address are answered without the network.
// Completions run on the main thread, always after load() has returned, with an empty
// image when the picture could not be had; one whose context object is gone is dropped.
// Redirects are followed within the picture's own origin only.
class ImageLoader : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(const QImage &image)>;

    static constexpr qint64 kMaximumPictureBytes = 20 * 1024 * 1024;
    // A peer silent this long is given up on; so is a picture not complete by the
    // deadline (on the platform's clock), however steadily it trickles in.
    static constexpr int kTransferTimeoutMs = 30000;
    static constexpr int kLoadDeadlineMs = 2 * kTransferTimeoutMs;

    // The application's loader, caching under the user's cache folder.
    static ImageLoader &shared();

    explicit ImageLoader(const QString &cacheDirectory, QObject *parent = nullptr);
    ~ImageLoader() override;

    void load(const QUrl &url, const QObject *context, Completion completion);

    // Shows the placeholder at once (none empties the view), then the picture, scaled to
    // fit the label (an image view scales it by its own content mode). A later call for
    // the same view wins over an earlier one still loading. The completion runs after the
    // picture was set.
    void setImage(QLabel *label, const QUrl &url, const QPixmap &placeholder = QPixmap(), Completion completion = {});
    void setImage(ImageView *view, const QUrl &url, const QPixmap &placeholder = QPixmap(), Completion completion = {});

    QString cacheDirectory() const;
    bool isCached(const QUrl &url) const;
    void clearCache();

    static QString defaultCacheDirectory();

private:
    struct Waiter {
        bool hasContext;
        QPointer<const QObject> context;
        Completion completion;
    };

    void fetch(const QUrl &url);
    void finished(QNetworkReply *reply, const QByteArray &bytes);
    void store(const QUrl &url, const QByteArray &bytes, QNetworkReply *reply);
    void deliver(const QUrl &url, const QImage &image);
    static void call(const Waiter &waiter, const QImage &image);

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_cache;
    std::map<QUrl, std::vector<Waiter>> m_waiting;   // one request per address in flight
};

} // namespace vantro
