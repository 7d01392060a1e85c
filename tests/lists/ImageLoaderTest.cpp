/*
 * Runs ImageLoader against a local HTTP service and a temporary disk cache, and checks what it
 * shows, stores, shares and refuses. The fixture mounts its routes, starts the service and then
 * creates the loader; most tests fetch through loadAndWait(), which turns the asynchronous
 * completion into a returned image, null for a failure. Service threads report through atomic
 * counters how much they sent and whether a response ended. Deadlines run on a manual clock, so a
 * test moves time forward instead of waiting for it.
 */
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "sandbox/StandIn.h"
#include "support/BlankPng.h"
#include "support/FilledPng.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/RedirectRoute.h"
#include "support/TestApp.h"

#include <httplib.h>

#include <QFile>
#include <QLabel>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace vantro::test {
namespace {

// 25 megapixels, 100 MB as a bitmap, in a few hundred kilobytes: within Qt's own
// allocation limit, past ours.
const QByteArray &hugePng()
{
    // Built once and shared, since both the route and the seeded cache entry use it. Unpacked at
    // four bytes a pixel it takes 5000 x 5000 x 4 = 100,000,000 bytes.
    static const QByteArray png = blankPng(5000, 5000);
    return png;
}

class ImageLoaderTest : public PlatformTest {
protected:
    // The routes are mounted before the service starts, and the loader comes last, once its cache
    // directory is known to be usable.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(cacheDir.isValid());
        service.mount("/img/", [](const sandbox::RecordedRequest &request) {
            sandbox::Reply reply;
            reply.contentType = "image/png";
            if (request.path == "/img/red.png") {
                reply.body = filledPng(QSize(8, 4), Qt::red);
            } else if (request.path == "/img/slow-red.png") {
                reply.body = filledPng(QSize(8, 4), Qt::red);
                // Long enough for a test to drop a context or ask for another picture while this
                // request is still under way.
                reply.delay = std::chrono::milliseconds(300);
            } else if (request.path == "/img/blue.png") {
                reply.body = filledPng(QSize(8, 4), Qt::blue);
            } else if (request.path == "/img/text.png") {
                reply.body = "not a picture";
            } else if (request.path == "/img/huge.png") {
                reply.body = hugePng();
            } else {
                reply.status = 404;
            }
            return reply;
        });
        // A picture that never stops arriving, a byte at a time, never silent for long.
        service.server().Get("/trickle.png", [this](const httplib::Request &, httplib::Response &response) {
            response.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink &sink) {
                // At 20 ms a byte the 3000 bytes take at least a minute of real time, so the
                // response outlasts a test that moves the manual clock. Stopping the service ends
                // it early.
                if (trickled >= 3000 || !service.sleepUnlessStopping(std::chrono::milliseconds(20)))
                    return false;
                ++trickled;
                return sink.write("\x89", 1);
            });
        });
        // A picture of /large/<bytes>/<length|chunked>.png bytes (one of 8 x 4 pixels,
        // padded after its end), sent as fast as the client takes it, with its length
        // announced or in chunks; `sent` counts what the client took.
        service.server().Get(R"(/large/(\d+)/(length|chunked)\.png)", [this](const httplib::Request &request,
                                                                           httplib::Response &response) {
            const auto bytes = std::size_t(std::stoll(request.matches[1]));
            const bool chunked = request.matches[2] == "chunked";
            // Just the first chunk holds the picture; the later ones are zeros. The shared pointer
            // keeps these bytes alive for as long as the server holds a copy of the provider.
            const auto body = std::make_shared<const QByteArray>(paddedPng(qsizetype(std::min<std::size_t>(bytes, kChunk))));
            auto provide = [this, bytes, body, chunked](std::size_t offset, httplib::DataSink &sink) {
                if (offset >= bytes)
                    return false;
                // The last chunk is whatever remains: 20 MiB + 1 byte goes out as 320 full chunks
                // and one of a single byte.
                const std::size_t length = std::min<std::size_t>(kChunk, bytes - offset);
                const char *data = offset == 0 ? body->constData() : zeros().constData();
                if (!sink.write(data, length))
                    return false;
                // Counted after the write succeeded, so a chunk the client no longer took is left
                // out.
                sent += qint64(length);
                // A chunked body has no announced length, so its end must be declared; the other
                // kind ends when the announced bytes are written.
                if (offset + length == bytes && chunked)
                    sink.done();
                return true;
            };
            // Runs when the server lets go of the response, whether it was sent whole or broken
            // off.
            auto released = [this](bool) { ended = true; };
            if (!chunked)
                response.set_content_provider(bytes, "image/png",
                    [provide](std::size_t offset, std::size_t, httplib::DataSink &sink) { return provide(offset, sink); },
                    released);
            else
                response.set_chunked_content_provider("image/png", provide, released);
        });
        RedirectRoute::mount(service);
        ASSERT_TRUE(service.start());
        loader = std::make_unique<ImageLoader>(cacheDir.path());
    }

    // Takes the path without its leading slash, while requestsFor() compares with it:
    // url("img/red.png") is counted as "/img/red.png".
    QUrl url(const QString &path) const { return QUrl(service.baseUrl() + path); }

    // Loads and waits for the one completion.
    QImage loadAndWait(ImageLoader &from, const QUrl &address)
    {
        // Optional, so that a completion with a null image, which means failure, differs from no
        // completion yet.
        std::optional<QImage> result;
        int calls = 0;
        from.load(address, nullptr, [&](const QImage &image) {
            result = image;
            ++calls;
        });
        EXPECT_FALSE(result) << "the completion runs after load() returned";
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        // Catches a completion that ran twice by the time the wait ended.
        EXPECT_EQ(calls, 1);
        return result.value_or(QImage());
    }

    // Counts requests that reached the service; a load answered from the cache adds nothing.
    int requestsFor(const QString &path) const
    {
        int count = 0;
        for (const auto &request : service.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // 65,536 bytes per write, small enough that `sent` follows closely how far a transfer got.
    static constexpr std::size_t kChunk = 64 * 1024;
    // One shared block for the chunks after the first, so that a 200 MiB response needs no 200 MiB
    // of memory.
    static const QByteArray &zeros()
    {
        static const QByteArray bytes(qsizetype(kChunk), '\0');
        return bytes;
    }
    // A picture of 8 x 4 red pixels that takes `bytes` bytes: readers stop at its end.
    static QByteArray paddedPng(qsizetype bytes)
    {
        QByteArray png = filledPng(QSize(8, 4), Qt::red);
        png.append(QByteArray(std::max<qsizetype>(bytes - png.size(), 0), '\0'));
        return png;
    }

    QTemporaryDir cacheDir;
    std::atomic<qint64> sent{0};      // before the service, whose threads count them until it stops
    std::atomic<bool> ended{false};
    std::atomic<int> trickled{0};     // before the service, whose threads count it until it stops
    sandbox::StandIn service;
    // Declared last and so destroyed first, while the service and the cache directory it works
    // with still exist.
    std::unique_ptr<ImageLoader> loader;
};

// Three loads of one address, two of them with the service stopped and one of these by a second
// loader on the same directory, must leave one request in the service's record.
TEST_F(ImageLoaderTest, KeepsWhatItFetchedSoTheNextLoadNeedsNoService)
{
    const QImage first = loadAndWait(*loader, url("img/red.png"));
    ASSERT_EQ(first.size(), QSize(8, 4));
    EXPECT_EQ(first.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(loader->isCached(url("img/red.png")));

    service.stop();
    const QImage again = loadAndWait(*loader, url("img/red.png"));
    EXPECT_EQ(again.size(), QSize(8, 4));
    EXPECT_EQ(again.pixelColor(1, 1), QColor(Qt::red));

    // The cache is on disk: a loader of a later run finds it too.
    ImageLoader later(cacheDir.path());
    EXPECT_EQ(loadAndWait(later, url("img/red.png")).size(), QSize(8, 4));
    EXPECT_EQ(requestsFor("/img/red.png"), 1);
}

// Each kind of failure must still run the completion, with a null image and nothing stored. Even
// the empty address completes after load() has returned, as loadAndWait() checks.
TEST_F(ImageLoaderTest, AnythingButAPictureOnTheWebGivesAnEmptyImage)
{
    struct Case { QUrl address; QString what; } cases[] = {
        {url("img/missing.png"), "a 404"},
        {url("img/text.png"), "a body that is no picture"},
        {QUrl("file://" + cacheDir.filePath("local.png")), "a local file"},
        {QUrl("http://127.0.0.1:1/none.png"), "nobody listening"},
        {QUrl(), "no address"},
    };
    // Written before the loads begin, with a valid picture in it, so a null image shows that the
    // file was refused and not that it was absent.
    QFile local(cacheDir.filePath("local.png"));     // there, but not to be read from a reply's address
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(filledPng(QSize(2, 2), Qt::green));
    local.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        EXPECT_TRUE(loadAndWait(*loader, c.address).isNull());
        EXPECT_FALSE(loader->isCached(c.address));
    }
}

// The second load joins the request of the first. Destroying the first one's context drops its
// completion but must not cancel the request that the other still waits for.
TEST_F(ImageLoaderTest, LoadsOfOneAddressShareOneRequestAndSkipContextsThatAreGone)
{
    auto context = std::make_unique<QObject>();
    int goneCalls = 0;
    int keptCalls = 0;
    QImage kept;
    loader->load(url("img/slow-red.png"), context.get(), [&](const QImage &) { ++goneCalls; });
    loader->load(url("img/slow-red.png"), nullptr, [&](const QImage &image) {
        ++keptCalls;
        kept = image;
    });
    // Destroyed before the event loop runs again and within the 300 ms delay, so the completion is
    // still pending.
    context.reset();
    ASSERT_TRUE(waitUntil([&] { return keptCalls == 1; }));
    EXPECT_EQ(kept.size(), QSize(8, 4));
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(requestsFor("/img/slow-red.png"), 1);
}

// A label belongs to its latest setImage() call. A call it replaced neither changes the pixmap nor
// runs its completion, however late its picture arrives.
TEST_F(ImageLoaderTest, LabelShowsThePlaceholderThenTheLastAskedPictureScaledToFit)
{
    QLabel label;
    label.resize(40, 30);
    QPixmap placeholder(10, 10);
    placeholder.fill(Qt::gray);
    int completions = 0;

    loader->setImage(&label, url("img/slow-red.png"), placeholder, [&](const QImage &) { ++completions; });
    EXPECT_EQ(label.pixmap().size(), QSize(10, 10));
    loader->setImage(&label, url("img/blue.png"), placeholder, [&](const QImage &) { ++completions; });
    ASSERT_TRUE(waitUntil([&] { return completions == 1; }));
    // The scale is the smaller of 40 / 8 = 5 and 30 / 4 = 7.5, so 8 x 4 becomes 40 x 20 and keeps
    // its proportions.
    EXPECT_EQ(label.pixmap().size(), QSize(40, 20)) << "8 x 4 fitted into 40 x 30";
    EXPECT_EQ(label.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));

    // The slow red one arrives later and is not shown in place of the blue one.
    loadAndWait(*loader, url("img/slow-red.png"));
    EXPECT_EQ(label.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(completions, 1);

    // Without a placeholder the label is emptied while loading, and stays so on failure.
    loader->setImage(&label, url("img/missing.png"));
    EXPECT_TRUE(label.pixmap().isNull());
    // Gives the 404 time to come back; there is no completion here to wait for.
    spinEventLoop(std::chrono::milliseconds(200));
    EXPECT_TRUE(label.pixmap().isNull());
}

// Unlike a label, an ImageView receives the picture unscaled, and by the time the completion runs
// the image is set.
TEST_F(ImageLoaderTest, ImageViewGetsThePictureAtItsOwnSizeAndTheCompletionItsSize)
{
    ImageView view;
    std::optional<QSize> loaded;
    loader->setImage(&view, url("img/red.png"), QPixmap(), [&](const QImage &image) { loaded = image.size(); });
    ASSERT_TRUE(waitUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, QSize(8, 4));
    EXPECT_EQ(view.image().size(), QSize(8, 4));
}

// Each status is tried twice: back to the same service, where the picture must arrive, and to
// another host, where the load must fail and store nothing.
TEST_F(ImageLoaderTest, FollowsRedirectsWithinItsOriginOnly)
{
    sandbox::StandIn elsewhere;
    // The second host needs an address this machine can bind. Without one the test is skipped,
    // since nothing could tell a refused redirect from a failed connection.
    if (!RedirectRoute::startOtherHost(elsewhere))
        GTEST_SKIP() << RedirectRoute::otherHost << " cannot be bound here, so there is no other host to redirect to";

    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        const QUrl here(RedirectRoute::via(service, status, service, "img/red.png"));
        const QImage followed = loadAndWait(*loader, here);
        EXPECT_EQ(followed.size(), QSize(8, 4));

        const QUrl away(RedirectRoute::via(service, status, elsewhere, "img/red.png"));
        EXPECT_TRUE(loadAndWait(*loader, away).isNull());
        EXPECT_FALSE(loader->isCached(away));
    }
    // Not one request got there: the redirect is refused before the other host is contacted, not
    // after its reply was read.
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

// The deadline covers the whole transfer, 60,000 ms by the manual clock. Bytes that keep arriving
// do not push it back.
TEST_F(ImageLoaderTest, APictureStillTricklingInAtTheDeadlineIsGivenUp)
{
    std::optional<QImage> result;
    loader->load(url("trickle.png"), nullptr, [&](const QImage &image) { result = image; });
    // Three bytes prove that the transfer is running before the clock moves; the advance must not
    // come before the request has started.
    ASSERT_TRUE(waitUntil([&] { return trickled >= 3; }));

    // 59,999 ms have passed here. The event loop then turns for 100 ms of real time, in which a
    // deadline set too early would show; the last millisecond makes 60,000.
    clock().advance(60'000 - 1);
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_FALSE(result) << "still arriving, and not yet late";
    clock().advance(1);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isNull());
    EXPECT_FALSE(loader->isCached(url("trickle.png")));
}

// The pixel limit holds on both ways in, from the service and from the disk, and a refused entry
// does not stay in the cache.
TEST_F(ImageLoaderTest, APictureTooLargeToShowIsRefusedFromTheServiceAndFromTheCache)
{
    EXPECT_TRUE(loadAndWait(*loader, url("img/huge.png")).isNull());
    EXPECT_FALSE(loader->isCached(url("img/huge.png")));

    // One that reached the cache before the limit is not shown from there either.
    const QUrl cached = url("img/missing.png");
    {
        QNetworkDiskCache cache;
        cache.setCacheDirectory(cacheDir.path());
        QNetworkCacheMetaData meta;
        meta.setUrl(cached);
        meta.setSaveToDisk(true);
        QIODevice *device = cache.prepare(meta);
        ASSERT_TRUE(device);
        device->write(hugePng());
        // insert() completes the entry and takes over the device that prepare() returned, so the
        // device must not be used or deleted afterwards.
        cache.insert(device);
    }
    ImageLoader later(cacheDir.path());
    // Proves that the loader finds the entry written by hand; otherwise the null image below could
    // just be the 404.
    ASSERT_TRUE(later.isCached(cached));
    EXPECT_TRUE(loadAndWait(later, cached).isNull());
    EXPECT_FALSE(later.isCached(cached));
}

// The picture stays 8 x 4 however long the body, so bytes and not pixels decide: 20,971,520 bytes
// pass and 20,971,521 do not, with or without an announced length.
TEST_F(ImageLoaderTest, APictureOverTwentyMebibytesIsRefusedHoweverFastItArrives)
{
    constexpr qint64 MiB = 1024 * 1024;
    struct Case { qint64 bytes; const char *how; bool shown; } cases[] = {
        {20 * MiB, "length", true},
        {20 * MiB, "chunked", true},
        {20 * MiB + 1, "length", false},
        {20 * MiB + 1, "chunked", false},
        {30'000'000, "length", false},
        {30'000'000, "chunked", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.how);
        const QUrl address = url(QStringLiteral("large/%1/%2.png").arg(c.bytes).arg(QLatin1String(c.how)));
        const QImage image = loadAndWait(*loader, address);
        EXPECT_EQ(!image.isNull(), c.shown);
        EXPECT_EQ(loader->isCached(address), c.shown);
        if (c.shown) {
            EXPECT_EQ(image.size(), QSize(8, 4));
        }
    }
}

// The service offers 200 MiB, and the loader must hang up long before the end. How much was sent
// shows whether it stopped the transfer or merely threw the result away.
TEST_F(ImageLoaderTest, APictureThatNeverEndsIsStoppedSoonAfterTwentyMebibytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    struct Case { const char *how; qint64 atMost; const char *what; } cases[] = {
        // What the sockets hold on the way comes on top of what the client took.
        {"length", 20 * MiB, "its announced length gives it away before the limit's worth came"},
        {"chunked", 32 * MiB, "what came is counted as it comes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both are reset before each request, since the release callback sets `ended` for the
        // response before as well.
        sent = 0;
        ended = false;
        const QUrl address = url(QStringLiteral("large/%1/%2.png").arg(200 * MiB).arg(QLatin1String(c.how)));
        EXPECT_TRUE(loadAndWait(*loader, address).isNull());
        EXPECT_FALSE(loader->isCached(address));
        // The count is final once the response has been released; read earlier, it could still
        // grow.
        ASSERT_TRUE(waitUntil([&] { return ended.load(); })) << "the service noticed the client gone";
        EXPECT_LT(sent.load(), c.atMost);
    }
}

} // namespace
} // namespace vantro::test
