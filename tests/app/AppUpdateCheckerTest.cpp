#include "platform/AppSettings.h"
#include "app/AppUpdateChecker.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxStoreLookup.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"
#include "sandbox/StandIn.h"
#include "sandbox/StoreService.h"
#include "support/FakeUrlOpener.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "support/RedirectRoute.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <ostream>

// GoogleTest finds this overload through argument-dependent lookup when it prints a failed
// comparison, so it has to stand in the global namespace, where QString is declared. Inside the
// anonymous namespace below it would not be found, and a QString would print as a container of
// characters.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace vantro;
using namespace vantro::test;

namespace {

TEST(VersionCompare, ComponentsCompareAsWholeNumbers)
{
    struct Case {
        const char *own, *store;
        // -1 when the store's version is the newer one, 0 when both are equal, 1 when the own
        // version is newer. For "1.0.0" against "10" the first components decide, 1 < 10, although
        // the digits without their dots would rank 100 above 10.
        int order;
    } cases[] = {
        {"1.9", "1.10", -1},        // a newer minor version, not 1.1
        {"1.10", "1.9", 1},
        {"1.2", "1.3", -1},
        {"1.2", "1.2.0", 0},        // a missing component counts 0
        {"1.2.0", "1.2", 0},
        {"2.0", "2.0.1", -1},
        {"2.0.1", "2.0", 1},
        {"1.0.0", "1.0.0", 0},
        {"1.02", "1.2", 0},
        {"1.0.0", "10", -1},
        {"1.2", "1.2b", 0},         // a component reads its leading digits
        {"1.2", "1.3-beta", -1},
        {"1.0.0", "beta", 1},       // no number at all reads 0
        {"", "0", 0},
        {"1.0", "", 1},
        {"99999999999999999999.1", "99999999999999999999.2", -1},   // past 64 bits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.own) + " vs " + c.store);
        // The result is compared exactly, so compareVersions must return -1, 0 or 1 and not just a
        // number of the right sign.
        EXPECT_EQ(AppUpdateChecker::compareVersions(QString::fromLatin1(c.own), QString::fromLatin1(c.store)), c.order);
    }
}

TEST(VersionCompare, TheStoreVersionStandsBetweenTheMarkerAndAQuoteWithinTenCharacters)
{
    struct Case {
        const char *text;
        // No value means that no version was found, which the table keeps apart from a version
        // that was found but is empty. The closing quote must be among the ten characters after
        // the marker: nine digits put it in tenth place, ten digits push it to the eleventh.
        std::optional<QString> version;
    } cases[] = {
        {R"({"resultCount":1,"results":[{"trackId":"1","version":"1.3.0","x":"y"}]})", QStringLiteral("1.3.0")},
        {R"({"version":"123456789"})", QStringLiteral("123456789")},            // nine characters still fit
        {R"({"version":"1234567890"})", std::nullopt},                          // ten do not
        {R"({"version":"1.3)", std::nullopt},                                   // no closing quote
        {R"({"version":")", std::nullopt},                                      // ends after the marker
        {R"({"version":""})", QStringLiteral("")},
        {R"({"version": "1.3"})", std::nullopt},                                // not the marker
        {R"({"resultCount":0,"results":[]})", std::nullopt},
        {"", std::nullopt},
        {R"({"a":{"version":"2.0"},"version":"3.0"})", QStringLiteral("2.0")},   // the first occurrence
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AppUpdateChecker::storeVersion(QString::fromUtf8(c.text)), c.version);
    }
}

// The version check against the stand-in store on loopback, with the real lookup
// client; the offer shows in a window of its own.
class UpdateCheck : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        store.mount(standIn);
        RedirectRoute::mount(standIn);
        // The routes are mounted before the server starts, and its address goes into the settings
        // after that. If the start fails, the ASSERT leaves SetUp and GoogleTest skips the test
        // body but still runs TearDown, where the window is then null.
        ASSERT_TRUE(standIn.start());
        AppSettings::current().AppStoreURL = standIn.baseUrl() + QStringLiteral("store/");
        AppSettings::current().AppStoreId = QStringLiteral("1122334455");
        // The baseline for the tests below: 1.3 and 1.10 count as newer, 1.1.9 and 0.9 as older.
        AppSettings::current().AppVersion = QStringLiteral("1.2");
        urls->setInstalledSchemes({QStringLiteral("http"), QStringLiteral("https")});
        Platform::get().urls = urls;
        Platform::get().store = lookup;
        window = std::make_unique<Window>();
        window->show();
    }

    void TearDown() override
    {
        checker.reset();
        Platform::get().store.reset();
        lookup.reset();
        standIn.stop();
        // Objects released with deleteLater() live until their DeferredDelete event is handled.
        // The null receiver flushes these events for every object of this thread while the window
        // and the platform still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        PlatformTest::TearDown();
    }

    int lookups() const
    {
        int count = 0;
        // Only the exact store path counts, so requests to a redirect route or to another base
        // path leave the number unchanged.
        for (const auto &r : standIn.requests())
            count += r.path == QLatin1String("/store/lookup") ? 1 : 0;
        return count;
    }

    // Checks once and waits until the lookup has come back.
    void checkAndWait()
    {
        checker->checkAppUpdate();
        // A fatal failure here returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(waitUntil([&] { return !checker->isLookingUp(); }));
    }

    QList<AlertController *> alerts() const { return window->findChildren<AlertController *>(); }

    // Members are destroyed in reverse order, so store goes before standIn, in which it is
    // mounted; the stop() in TearDown comes ahead of both.
    sandbox::StandIn standIn;
    sandbox::StoreService store;
    std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<LinuxStoreLookup> lookup = std::make_shared<LinuxStoreLookup>();
    std::unique_ptr<AppUpdateChecker> checker = std::make_unique<AppUpdateChecker>();
    std::unique_ptr<Window> window;
};

TEST_F(UpdateCheck, ANewerVersionIsOfferedAndUpdateOpensTheStorePage)
{
    store.setVersion(QStringLiteral("1.3"));
    checkAndWait();
    // Fatal, because the next line indexes the first request.
    ASSERT_EQ(lookups(), 1);
    EXPECT_EQ(standIn.requests()[0].field("id"), "1122334455");

    ASSERT_EQ(alerts().size(), 1);
    AlertController *offer = alerts()[0];
    EXPECT_EQ(offer->title(), QString());
    EXPECT_EQ(offer->message(), QStringLiteral("版本有更新"));
    // "Cancel" comes first and "Update" second, so button(0) declines and button(1) accepts in
    // these tests.
    EXPECT_EQ(offer->buttonTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("更新")}));
    EXPECT_TRUE(checker->isOfferShown());

    QTest::mouseClick(offer->button(1), Qt::LeftButton);
    EXPECT_FALSE(checker->isOfferShown());
    ASSERT_EQ(urls->opened.size(), 1);
    // The link is the configured store address followed by the configured id, so both settings
    // must reach the opener unchanged.
    EXPECT_EQ(urls->opened[0].toString(), standIn.baseUrl() + QStringLiteral("store/us/app/id1122334455?ls=1&mt=8"));
}

TEST_F(UpdateCheck, CancelOpensNothing)
{
    // Newer than 1.2 because 10 > 2 as numbers; compared as text, "1.10" would sort before "1.2"
    // and bring no offer.
    store.setVersion(QStringLiteral("1.10"));
    checkAndWait();
    ASSERT_EQ(alerts().size(), 1);
    QTest::mouseClick(alerts()[0]->button(0), Qt::LeftButton);
    EXPECT_FALSE(checker->isOfferShown());
    EXPECT_TRUE(urls->opened.isEmpty());
}

TEST_F(UpdateCheck, TheSameOrAnOlderVersionOffersNothing)
{
    for (const char *version : {"1.2", "1.2.0", "1.1.9", "0.9"}) {
        SCOPED_TRACE(version);
        store.setVersion(QString::fromLatin1(version));
        checkAndWait();
        EXPECT_TRUE(alerts().isEmpty());
    }
    // The setting changes after the checker was built, so this also needs the own version to be
    // read at the time of the check. Here 10 > 9 makes the own version the newer one.
    AppSettings::current().AppVersion = QStringLiteral("1.10");
    store.setVersion(QStringLiteral("1.9"));
    checkAndWait();
    EXPECT_TRUE(alerts().isEmpty());
    // Four checks in the loop and one after it: each of them did ask the store, so the missing
    // offers come from the comparison and not from skipped lookups.
    EXPECT_EQ(lookups(), 5);
}

TEST_F(UpdateCheck, AnotherAppsLookupOrAFailedOneOffersNothing)
{
    store.setAppId(QStringLiteral("999"));
    // Well above 1.2, so an offer would appear if the answer for the wrong id were accepted.
    store.setVersion(QStringLiteral("9.0"));
    checkAndWait();
    EXPECT_TRUE(alerts().isEmpty());

    AppSettings::current().AppStoreURL = standIn.baseUrl() + QStringLiteral("nostore/");
    checkAndWait();
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(UpdateCheck, ARedirectedLookupFailsAndReachesNoOtherHost)
{
    sandbox::StoreService other;        // a store that would offer a newer version, were it asked
    other.setVersion(QStringLiteral("9.0"));
    sandbox::StandIn elsewhere;
    other.mount(elsewhere);
    if (!RedirectRoute::startOtherHost(elsewhere))
        GTEST_SKIP() << RedirectRoute::otherHost << " cannot be bound here, so there is no other host to redirect to";

    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        AppSettings::current().AppStoreURL = RedirectRoute::via(standIn, status, elsewhere, "store/");
        // Tells "no answer yet" from "an empty answer": a failed lookup still calls back, with an
        // empty text.
        std::optional<QString> text;
        lookup->lookup([&](const QString &answer) { text = answer; });
        ASSERT_TRUE(waitUntil([&] { return text.has_value(); }));
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
        // The same redirect once more, this time through the checker, which must treat the empty
        // answer as no offer.
        checkAndWait();
        EXPECT_TRUE(alerts().isEmpty());
    }
    // Counted after the loop, so it covers two lookups for each of the five statuses.
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST_F(UpdateCheck, ASilentStoreIsGivenUpAfterTheTimeout)
{
    store.setSilent(true);
    checker->checkAppUpdate();
    // The clock moves only once the request has arrived, so what is timed is the store's silence.
    ASSERT_TRUE(waitUntil([&] { return lookups() == 1; }));
    clock().advance(5000 - 1);
    // Gives a timeout that fires too early the chance to show: at 4999 the lookup must still be
    // running, and one more step ends it.
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_TRUE(checker->isLookingUp());
    clock().advance(1);
    EXPECT_TRUE(waitUntil([&] { return !checker->isLookingUp(); }));
    EXPECT_TRUE(alerts().isEmpty());
}

// The platform's clock standing still: the transfer timeout alone ends a silent lookup.
TEST_F(UpdateCheck, TheTransferTimeoutEndsASilentLookupBeforeItsDeadline)
{
    // Shortens the transfer timeout only; the manual clock is not advanced here, so the 5000
    // deadline of the test above cannot be what ends the lookup.
    AppSettings::current().storeLookupTimeoutMs = 200;
    store.setSilent(true);
    checker->checkAppUpdate();
    EXPECT_TRUE(waitUntil([&] { return !checker->isLookingUp(); }));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(UpdateCheck, OneLookupRunsAtATime)
{
    store.setSilent(true);
    checker->checkAppUpdate();
    checker->checkAppUpdate();
    checker->checkAppUpdate();
    ASSERT_TRUE(waitUntil([&] { return lookups() == 1; }));
    // Leaves time for a second request to arrive, should one of the repeated calls have started
    // it.
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(lookups(), 1);

    clock().advance(5000);
    ASSERT_TRUE(waitUntil([&] { return !checker->isLookingUp(); }));
    store.setSilent(false);
    // Giving up must leave the checker ready for a new check: one silent lookup plus this one
    // makes two.
    checkAndWait();
    EXPECT_EQ(lookups(), 2);
}

TEST_F(UpdateCheck, NoFurtherLookupOrOfferWhileAnOfferIsShown)
{
    store.setVersion(QStringLiteral("2.0"));
    checkAndWait();
    ASSERT_EQ(alerts().size(), 1);
    checker->checkAppUpdate();
    EXPECT_FALSE(checker->isLookingUp());
    spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(lookups(), 1);
    EXPECT_EQ(alerts().size(), 1);

    QTest::mouseClick(alerts()[0]->button(0), Qt::LeftButton);
    checkAndWait();
    EXPECT_EQ(lookups(), 2);
    // The cancelled alert may remain a child of the window until its deletion is processed, so the
    // test waits until a single, visible alert is left.
    EXPECT_TRUE(waitUntil([&] { return alerts().size() == 1 && alerts()[0]->isVisible(); }));
}

} // namespace
