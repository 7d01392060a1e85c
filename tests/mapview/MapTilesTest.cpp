/*
 * Runs real map views and the tile loader against a tile server on loopback, and checks both which
 * tiles are asked for and which colours end up on screen. The loader belongs to the platform's map
 * client, so the views of a test share it and its cache folder. A view asks for its tiles while
 * posted events are handled, so the tests send those events first and then wait for the loader or
 * the server to reach a count. Replies can be scripted to fail, come late or stay unfinished, and
 * time limits are passed by advancing the test's clock.
 */
#include "platform/AppSettings.h"
#include "platform/MapClient.h"
#include "platform/MapTileLoader.h"
#include "platform/MapView.h"
#include "platform/Platform.h"
#include "sandbox/StandIn.h"
#include "support/FilledPng.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <list>
#include <map>
#include <mutex>

using namespace vantro;

namespace {

// The colour expected wherever no tile could be drawn.
const QColor background(0xE8, 0xEE, 0xE3);

// Each tile of its own colour, so that a pixel tells which tile shows there.
QColor colourOf(int z, int x, int y)
{
    // The four tiles round corner 840/410 at level 10 get hues 32 (839/409), 69 (840/409), 123
    // (839/410) and 160 (840/410), far enough apart for near() to tell them. Hues do repeat
    // further off, for instance at columns 360 apart.
    return QColor::fromHsv((z * 53 + x * 37 + y * 91) % 360, 200, 220);
}

QByteArray pngOf(const QColor &colour)
{
    return test::filledPng(QSize(256, 256), colour);
}

// A tile server on loopback: every tile its colour, unless the test scripts another
// answer for it ("10/839/409") or for all of them.
class TileServer {
public:
    TileServer()
    {
        m_standIn.mount("/tiles/", [this](const sandbox::RecordedRequest &request) {
            const QString key = keyOf(request);
            // Held while the scripts are looked up, because a test may change them while the
            // server answers. A tile's own script comes first, then the answer for all, then the
            // coloured picture.
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (const auto it = m_scripted.find(key); it != m_scripted.end())
                return it->second;
            if (m_all)
                return *m_all;
            const QStringList parts = key.split('/');
            sandbox::Reply reply;
            reply.contentType = "image/png";
            reply.body = pngOf(colourOf(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()));
            return reply;
        });
    }

    // The address is put into the settings once the server runs, so a view must not ask for tiles
    // before this has returned true.
    bool start()
    {
        if (!m_standIn.start())
            return false;
        AppSettings::current().MapTileURL = m_standIn.baseUrl() + "tiles/{z}/{x}/{y}.png";
        return true;
    }

    // A script stays until another one for the same tile replaces it, and it outranks scriptAll.
    void script(const QString &key, sandbox::Reply reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_scripted[key] = std::move(reply);
    }
    // Passing nullopt brings back the coloured tiles, except where a single tile is still
    // scripted.
    void scriptAll(std::optional<sandbox::Reply> reply)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_all = std::move(reply);
    }

    // "z/x/y" of every tile asked, in order.
    QStringList asked() const
    {
        QStringList keys;
        for (const sandbox::RecordedRequest &request : m_standIn.requests())
            keys << keyOf(request);
        return keys;
    }

    sandbox::StandIn &standIn() { return m_standIn; }

    // A reply that dribbles out a byte every 50 ms: in flight until the client goes.
    static sandbox::Reply endless()
    {
        sandbox::Reply reply;
        reply.contentType = "image/png";
        // 204800 bytes at 50 ms each would take almost three hours, far beyond the ten seconds
        // that the tests wait.
        reply.body = QByteArray(200 * 1024, 'x');
        reply.trickle = std::chrono::milliseconds(50);
        return reply;
    }

private:
    static QString keyOf(const sandbox::RecordedRequest &request)
    {
        // "/tiles/10/839/409.png" becomes "10/839/409", the form used by script() and by the
        // expected lists.
        QString path = request.path;
        return path.remove(0, int(qstrlen("/tiles/"))).remove(QStringLiteral(".png"));
    }

    sandbox::StandIn m_standIn;
    std::mutex m_mutex;
    std::map<QString, sandbox::Reply> m_scripted;
    std::optional<sandbox::Reply> m_all;
};

class MapTilesTest : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(cache.isValid());
        ASSERT_TRUE(server.start());
        // The loader is in place before the first view is made, and the server's address before
        // the loader.
        Platform::get().map->setTileLoader(new MapTileLoader(cache.path()));
        map = newMap(256, 256);
    }

    // The views go first, so that none of them is left when the base class takes its part down.
    void TearDown() override
    {
        map.reset();
        other.reset();
        PlatformTest::TearDown();
    }

    static std::unique_ptr<MapView> newMap(int width, int height)
    {
        auto view = std::make_unique<MapView>();
        view->resize(width, height);
        return view;
    }

    // Looked up anew on each call, so it follows a loader put in by coldLoader().
    static MapTileLoader &loader() { return Platform::get().map->tileLoader(); }

    // A loader with an empty cache of its own, in place of the one before.
    void coldLoader()
    {
        // The folder is deleted with its QTemporaryDir, so the list keeps every one of them until
        // the test ends.
        Platform::get().map->setTileLoader(new MapTileLoader(caches.emplace_back().path()));
    }

    // Centred on the top-left corner of a tile.
    static void centreOnCorner(MapView &view, int z, int x, int y, double zoom)
    {
        // A level has 2^z tiles across the world, so x * span is the left edge of column x. With
        // the corner in the middle of a 256 x 256 view, four tiles meet there: (64, 64) lies in
        // the upper left one, (200, 200) in the lower right one. The zoom may differ from z, which
        // merely names the corner.
        const double span = MapPoint::worldSize / double(1 << z);
        view.setCenterCoordinate(MapPoint{x * span, y * span}.coordinate());
        view.setZoomLevel(float(zoom));
    }

    // Until the tiles that the views asked for have come or failed.
    static bool settle()
    {
        // Comes before the wait because the views ask while posted events are handled; until then
        // the count may be 0 with nothing asked yet.
        QCoreApplication::sendPostedEvents();
        return QTest::qWaitFor([] { return loader().pendingCount() == 0; }, 10000);
    }

    static bool near(const QColor &a, const QColor &b)
    {
        // A few steps of difference per channel are allowed for, as scaling and drawing may shift
        // a colour slightly.
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
    }

    static QColor pixel(MapView &view, QPoint at) { return view.grab().toImage().pixelColor(at); }

    QTemporaryDir cache;
    std::list<QTemporaryDir> caches;
    TileServer server;
    std::unique_ptr<MapView> map;
    std::unique_ptr<MapView> other;
};

TEST_F(MapTilesTest, AsksForTheTilesOfTheNearestWholeLevelThatCoverTheView)
{
    // The level is the zoom rounded: 10.4 gives 10 and 10.6 gives 11. In the wider view 300 points
    // lie on either side of the corner, more than one tile of 256, hence columns 838 to 841. At
    // level 3 there are eight columns, so the one west of column 0 is 7. Zoom 21 still asks for
    // level 18.
    struct Case {
        const char *name;
        QSize size;
        int z, x, y;           // the corner the view is centred on
        double zoom;
        QSet<QString> tiles;
    } cases[] = {
        {"whole level", {256, 256}, 10, 840, 410, 10.0, {"10/839/409", "10/840/409", "10/839/410", "10/840/410"}},
        {"rounded down", {256, 256}, 10, 840, 410, 10.4, {"10/839/409", "10/840/409", "10/839/410", "10/840/410"}},
        {"rounded up", {256, 256}, 11, 1680, 820, 10.6, {"11/1679/819", "11/1680/819", "11/1679/820", "11/1680/820"}},
        {"wider", {600, 256}, 10, 840, 410, 10.0,
         {"10/838/409", "10/839/409", "10/840/409", "10/841/409", "10/838/410", "10/839/410", "10/840/410", "10/841/410"}},
        {"across the antimeridian", {256, 256}, 3, 0, 4, 3.0, {"3/7/3", "3/0/3", "3/7/4", "3/0/4"}},
        {"deepest level 18", {256, 256}, 18, 215000, 105000, 21.0,
         {"18/214999/104999", "18/215000/104999", "18/214999/105000", "18/215000/105000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.standIn().clearRequests();
        auto view = newMap(c.size.width(), c.size.height());
        centreOnCorner(*view, c.z, c.x, c.y, c.zoom);
        ASSERT_TRUE(settle());
        const QStringList asked = server.asked();
        EXPECT_EQ(QSet<QString>(asked.begin(), asked.end()), c.tiles);
        // The set hides repeats; comparing the sizes shows that no tile was asked for twice.
        EXPECT_EQ(asked.size(), c.tiles.size());
        // The first two cases need the same four tiles. With the loader's cache kept, the second
        // would ask for nothing.
        view.reset();
        coldLoader();   // for the next case
    }
}

TEST_F(MapTilesTest, DrawsEachTileInItsPlaceScaledForAFractionalZoom)
{
    // Wide enough for points 300 to either side of the corner, which sits at (400, 128). So y 64
    // falls in row 409 and y 200 in row 410.
    map = newMap(800, 256);
    centreOnCorner(*map, 10, 840, 410, 10.4);
    ASSERT_TRUE(settle());
    // At 10.4 a tile is 256 x 2^0.4 = 338 points wide: 300 points right of the corner is
    // still in the first tile east of it (at zoom 10 it would be in the second).
    EXPECT_TRUE(near(pixel(*map, {400 + 300, 64}), colourOf(10, 840, 409)));
    EXPECT_TRUE(near(pixel(*map, {400 - 300, 200}), colourOf(10, 839, 410)));
    // Close to the seam: the tile has to begin right at the corner, not merely cover the middle of
    // its area.
    EXPECT_TRUE(near(pixel(*map, {400 + 20, 200}), colourOf(10, 840, 410)));
}

TEST_F(MapTilesTest, AsksEachTileOnceWithTheCacheWarmAndNoneAfterARestart)
{
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    // Another view of the same place, and this one panned away and back.
    other = newMap(256, 256);
    centreOnCorner(*other, 10, 840, 410, 10);
    centreOnCorner(*map, 10, 900, 410, 10);
    ASSERT_TRUE(settle());
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    QStringList asked = server.asked();
    EXPECT_EQ(asked.count("10/839/409"), 1);
    EXPECT_EQ(asked.count("10/840/410"), 1);
    // Four tiles round column 840 and four round column 900. The second view and the way back add
    // none.
    EXPECT_EQ(asked.size(), 8);

    // The next run: a new loader on the same cache folder.
    map.reset();
    other.reset();
    server.standIn().clearRequests();
    // The tiles can come only from the folder now, as the loader is new and the views that showed
    // them are gone.
    Platform::get().map->setTileLoader(new MapTileLoader(cache.path()));
    map = newMap(256, 256);
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.asked(), QStringList());
    EXPECT_TRUE(near(pixel(*map, {64, 64}), colourOf(10, 839, 409)));
    EXPECT_TRUE(near(pixel(*map, {200, 200}), colourOf(10, 840, 410)));
}

TEST_F(MapTilesTest, ATileThatFailsLeavesTheBackgroundAndTheOthersDrawn)
{
    sandbox::Reply notFound;
    notFound.status = 404;
    sandbox::Reply oversized;
    oversized.contentType = "image/png";
    // A valid red picture with padding behind it: were it accepted, red would show in place of the
    // background. The slow reply uses red for the same reason.
    oversized.body = pngOf(Qt::red) + QByteArray(1024 * 1024, '\0');      // past 1 MiB
    sandbox::Reply garbage;
    garbage.contentType = "image/png";
    garbage.body = "this is no picture";
    sandbox::Reply elsewhere;
    elsewhere.status = 302;
    elsewhere.contentType = "text/plain";
    elsewhere.headers << qMakePair(QByteArray("Location"), QByteArray("http://127.0.0.2:9/tiles/10/839/409.png"));
    sandbox::Reply slow;
    slow.contentType = "image/png";
    slow.body = pngOf(Qt::red);
    slow.delay = std::chrono::seconds(60);

    struct Case {
        const char *name;
        sandbox::Reply reply;
        bool slow;
    } cases[] = {
        {"not found", notFound, false},
        {"larger than 1 MiB", oversized, false},
        {"undecodable", garbage, false},
        {"redirected to another host", elsewhere, false},
        {"not whole within 20 s", slow, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cache makes each case ask for all four tiles again. The script for 10/839/409
        // replaces that of the case before.
        coldLoader();
        server.script("10/839/409", c.reply);
        map = newMap(256, 256);
        centreOnCorner(*map, 10, 840, 410, 10);
        if (c.slow) {
            // The others show while it is on its way.
            QCoreApplication::sendPostedEvents();
            // Three tiles have arrived and the delayed one is left.
            ASSERT_TRUE(QTest::qWaitFor([] { return loader().pendingCount() == 1; }, 10000));
            EXPECT_TRUE(near(pixel(*map, {200, 200}), colourOf(10, 840, 410)));
            // One millisecond short of the 20 s limit the request must still be running; the next
            // one ends it. The clock is the test's, so nobody waits that long.
            clock().advance(19999);
            QCoreApplication::processEvents();
            EXPECT_EQ(loader().pendingCount(), 1);
            clock().advance(1);
        }
        ASSERT_TRUE(settle());
        // One sample in each quarter of the view: the failed tile gives the background and its
        // three neighbours their own colours.
        EXPECT_TRUE(near(pixel(*map, {64, 64}), background));
        EXPECT_TRUE(near(pixel(*map, {200, 64}), colourOf(10, 840, 409)));
        EXPECT_TRUE(near(pixel(*map, {64, 200}), colourOf(10, 839, 410)));
        EXPECT_TRUE(near(pixel(*map, {200, 200}), colourOf(10, 840, 410)));
    }
}

TEST_F(MapTilesTest, ShowsTheLowerLevelsTileScaledWhileATileComes)
{
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    // From here on no tile comes in whole, so whatever shows after the zoom must have been loaded
    // before it.
    server.scriptAll(TileServer::endless());
    map->setZoomLevel(11);      // the corner of 11/1680/820
    QCoreApplication::sendPostedEvents();
    // Four requests from level 10 and four from level 11. Waiting for them proves that the new
    // tiles were asked for and are under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().requestCount() == 8; }, 10000));
    // Each level-11 tile shows the quarter of its level-10 tile.
    EXPECT_TRUE(near(pixel(*map, {64, 64}), colourOf(10, 839, 409)));
    // This point lies in 11/1680/820, the upper left quarter of 10/840/410, as both numbers are
    // exactly doubled. The point before lies in 11/1679/819, the lower right quarter of
    // 10/839/409.
    EXPECT_TRUE(near(pixel(*map, {200, 200}), colourOf(10, 840, 410)));
    server.scriptAll(std::nullopt);
}

TEST_F(MapTilesTest, DropsTheRequestsForTilesNoLongerInViewAndFetchesNothingWhileNotDrawing)
{
    // Unfinished replies keep the requests open, so they end when the loader drops them and not
    // because a tile came.
    server.scriptAll(TileServer::endless());
    centreOnCorner(*map, 10, 840, 410, 10);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().requestCount() == 4; }, 10000));
    // Panned away: the four requests end (the stand-in sees their clients go), four others start.
    centreOnCorner(*map, 10, 900, 300, 10);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().answeredCount() == 4; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().requestCount() == 8; }, 10000));

    // Two ways to stop drawing, one for a single view and one for all views of the map client.
    // Both must drop what is under way and hold back new requests.
    struct Case {
        const char *name;
        std::function<void(MapView &)> stop;
        std::function<void(MapView &)> resume;
    } cases[] = {
        {"gone", [](MapView &v) { v.viewWillDisappear(); }, [](MapView &v) { v.viewWillAppear(); }},
        {"paused", [](MapView &) { Platform::get().map->pauseMapViews(); },
         [](MapView &) { Platform::get().map->resumeMapViews(); }},
    };
    int corner = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 8 in the first round and 12 in the second, as each round adds four requests.
        const int before = server.standIn().requestCount();
        c.stop(*map);
        QCoreApplication::sendPostedEvents();
        // Answered catches up with asked once the four open requests have been dropped.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().answeredCount() == before; }, 10000));
        EXPECT_EQ(loader().pendingCount(), 0);
        // Moved while not drawing, then shown: only where it is then is asked.
        centreOnCorner(*map, 10, corner, 100, 10);
        // The place before this one must leave no trace: in the first round columns 149 and 150
        // are asked for, but not 99 and 100.
        centreOnCorner(*map, 10, corner + 50, 100, 10);
        QCoreApplication::sendPostedEvents();
        c.resume(*map);
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.standIn().requestCount() == before + 4; }, 10000));
        // Skips the requests made before the stop, leaving the four that followed the resume.
        const QStringList asked = server.asked().mid(before);
        const QString x = QString::number(corner + 50);
        const QString w = QString::number(corner + 49);
        EXPECT_EQ(QSet<QString>(asked.begin(), asked.end()),
                  (QSet<QString>{"10/" + w + "/99", "10/" + x + "/99", "10/" + w + "/100", "10/" + x + "/100"}));
        // Moves on to columns that no earlier round has used, so the second round again has four
        // new tiles to ask for.
        corner += 200;
    }
    // The view goes while the replies are still endless, so its open requests end with it.
    map.reset();
    server.scriptAll(std::nullopt);
}

TEST_F(MapTilesTest, WithoutATileAddressTheMapIsThePlainBackgroundAndAsksNothing)
{
    // SetUp has set an address, so it is cleared before the view is moved and asks for its first
    // tiles.
    AppSettings::current().MapTileURL.clear();
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(near(pixel(*map, {64, 64}), background));
    EXPECT_EQ(server.standIn().requestCount(), 0);
}

TEST_F(MapTilesTest, SendsTheUserAgentItWasGiven)
{
    // Set before the view is placed, so that the very first request already carries it.
    Platform::get().map->setTileUserAgent("vantro/1.0 (test; iOS 1; Scale/1.00)");
    centreOnCorner(*map, 10, 840, 410, 10);
    ASSERT_TRUE(settle());
    const auto requests = server.standIn().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().header("User-Agent"), "vantro/1.0 (test; iOS 1; Scale/1.00)");
}

} // namespace
