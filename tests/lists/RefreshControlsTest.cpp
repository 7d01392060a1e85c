/*
 * Checks the header that refreshes a table when it is pulled down past its top, and the footer
 * that loads more at its end. Both are attached to one table in the fixture, whose lambdas count
 * each start signal in refreshes and loads. A test pulls by mouse, wheel or method call, compares
 * the counters and the state, and then ends the work itself by calling endRefreshing. The state
 * changes are checked at once, while the scroll offset settles over time and is waited for. A
 * negative content offset means the table is pulled past its top.
 */
#include "lists/ListsTestKit.h"

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "support/ManualClock.h"
#include "support/MemoryPreferences.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace vantro::test {
namespace {

class RefreshControlsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = std::make_unique<RecordingWindow>();
        window->resize(375, 667);
        table = new TableView(TableView::Style::Plain, window.get());
        table->setGeometry(0, 0, 375, 400);
        // TextRows dequeues its cells under this name, so the class is registered before the table
        // gets its data source.
        table->registerClass<CountingCell>(QStringLiteral("CountingCell"));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        header = new RefreshHeader(table);
        footer = new LoadMoreFooter(table);
        QObject::connect(header, &RefreshHeader::refreshingStarted, [this] { ++refreshes; });
        QObject::connect(footer, &LoadMoreFooter::refreshingStarted, [this] {
            ++loads;
            // Ends the load inside the start signal itself, as a screen does that finds there is
            // nothing to ask for. The footer is then idle again while the drag is still going on.
            if (endLoadAtOnce)
                footer->endRefreshing();
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // The window goes first, and with it the table that points to the rows. The base class is
        // torn down last, the reverse of SetUp.
        window.reset();
        PlatformTest::TearDown();
    }

    void showRows(int count)
    {
        rows.sections = {numberedRows(count)};
        table->reloadData();
    }

    TextRows rows;
    std::unique_ptr<RecordingWindow> window;
    TableView *table = nullptr;
    RefreshHeader *header = nullptr;
    LoadMoreFooter *footer = nullptr;
    int refreshes = 0;
    int loads = 0;
    bool endLoadAtOnce = false;
};

TEST_F(RefreshControlsTest, PullingFarEnoughAndLettingGoRefreshesUntilEnded)
{
    showRows(3);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");

    // The finger has moved 60 points, which is too little. The move to 190 below makes it 140 and
    // passes the point from which letting go refreshes.
    dragWithoutRelease(table, QPoint(200, 50), QPoint(200, 110));
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle) << "pulled by " << -table->contentOffset();
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    QTest::mouseMove(table, QPoint(200, 190));
    EXPECT_EQ(header->state(), RefreshHeader::State::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(refreshes, 0) << "nothing starts before the finger lifts";

    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(200, 190));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    // The refresh starts with the release, but the table needs time to settle from the deeper pull
    // to exactly the header's height.
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == -RefreshHeader::kHeight; }))
        << "the header stays in view while refreshing";
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::Idle) << "pulling down is not loading more";

    // Set after the refresh began and before it ends, so the expected 09:30 shows that the time of
    // the end is recorded.
    clock().setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
    header->endRefreshing();
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：今天 09:30");
    EXPECT_EQ(prefs().value(RefreshHeader::lastUpdatedKey()).toDateTime(), QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == 0; }));

    // Every list shows the one stored time.
    auto *other = new TableView(TableView::Style::Plain, window.get());
    // Made after the refresh, so it can know the time just from the stored preference and not from
    // a signal of the first header.
    auto *otherHeader = new RefreshHeader(other);
    EXPECT_EQ(otherHeader->lastUpdatedTimeLabel()->text(), "最后更新：今天 09:30");
}

TEST_F(RefreshControlsTest, AShortPullSpringsBackWithoutRefreshing)
{
    showRows(30);
    // A pull of 80 points is let go before the header reaches its Pulling state.
    drag(table, QPoint(200, 50), QPoint(200, 130));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(header->state(), RefreshHeader::State::Idle);
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == 0; }));

    // Pulling down from further down the list only scrolls it.
    table->setContentOffset(300);
    // From 300, a drag of 200 points ends at 100. The offset does not go below 0, so the header is
    // not pulled at all.
    drag(table, QPoint(200, 50), QPoint(200, 250));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(table->contentOffset(), 100);
}

TEST_F(RefreshControlsTest, TurningTheWheelUpAtTheTopRefreshesOnceItRests)
{
    showRows(30);
    turnWheel(table, QPoint(200, 200), 3);
    EXPECT_EQ(header->state(), RefreshHeader::State::Pulling);
    // A wheel has no release event, so the refresh begins after the turning has stopped for a
    // while and has to be waited for.
    EXPECT_TRUE(waitUntil([&] { return refreshes == 1; }));
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == -RefreshHeader::kHeight; }));

    turnWheel(table, QPoint(200, 200), 3);     // while refreshing the wheel pulls no further
    EXPECT_GE(table->contentOffset(), -RefreshHeader::kHeight);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshControlsTest, BeginningByProgramShowsTheHeaderAndEndingAnIdleOneRecordsNothing)
{
    showRows(30);
    // Without a running refresh this must leave the stored time alone, or the list would claim an
    // update that did not take place.
    header->endRefreshing();
    EXPECT_FALSE(prefs().contains(RefreshHeader::lastUpdatedKey())) << "no refresh was running";

    // Scrolled away from the top, so that beginning has to bring the header into view by itself.
    table->setContentOffset(200);
    header->beginRefreshing();
    // A second call during a refresh is ignored, so the counter stays at 1.
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == -RefreshHeader::kHeight; }));

    header->endRefreshing();
    EXPECT_TRUE(prefs().contains(RefreshHeader::lastUpdatedKey()));
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == 0; }));
}

TEST(RefreshHeaderTime, ShowsTodayTheDayInTheYearOrTheWholeDate)
{
    const QDateTime now(QDate(2024, 1, 15), QTime(9, 0));
    // The calendar date decides, not the hours passed. 23:59 on the day before is about nine hours
    // ago and yet shows its date, while 00:00 still counts as today. 31 December is 15 days back
    // but lies in another year, so the year is shown.
    struct Case { QDateTime time; QString shown; } cases[] = {
        {QDateTime(), "最后更新：无记录"},
        {QDateTime(QDate(2024, 1, 15), QTime(8, 5)), "最后更新：今天 08:05"},
        {QDateTime(QDate(2024, 1, 15), QTime(0, 0)), "最后更新：今天 00:00"},
        {QDateTime(QDate(2024, 1, 14), QTime(23, 59)), "最后更新：01-14 23:59"},
        {QDateTime(QDate(2023, 12, 31), QTime(18, 40)), "最后更新：2023-12-31 18:40"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RefreshHeader::formatLastUpdated(c.time, now), c.shown) << c.time.toString().toStdString();
}

TEST_F(RefreshControlsTest, DraggingOnAtTheEndLoadsMoreOncePerDrag)
{
    // Three rows leave room in the 400 point view, so the footer is visible without scrolling.
    showRows(3);
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
    EXPECT_TRUE(footer->isVisible());

    drag(table, QPoint(200, 300), QPoint(200, 150));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(footer->isRefreshing());
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
    // The same drag as before, but a footer that is loading does not start again.
    drag(table, QPoint(200, 300), QPoint(200, 150));
    EXPECT_EQ(loads, 1) << "it is still loading";

    footer->endRefreshing();
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
    EXPECT_EQ(loads, 1) << "ending does not start it again";

    // A screen that has no more to ask ends at once: one start for the whole drag.
    endLoadAtOnce = true;
    // Twelve moves of about 17 points each: the load ends at once, so later moves meet an idle
    // footer past the end. Just the rule of one start per drag keeps the count at 2.
    drag(table, QPoint(200, 300), QPoint(200, 100), 12);
    EXPECT_EQ(loads, 2);
    drag(table, QPoint(200, 100), QPoint(200, 300));
    EXPECT_EQ(loads, 2) << "a pull toward the top is not toward the end";
}

TEST_F(RefreshControlsTest, ALongListLoadsMoreOnlyOnceTheFooterIsInView)
{
    showRows(30);      // 1320 points of rows in a 400 point view
    // This scrolls to about 300, far from the end, which lies at 1320 - 400 = 920 even before the
    // footer's height is added.
    drag(table, QPoint(200, 350), QPoint(200, 50));
    EXPECT_EQ(loads, 0);

    // 100 points before the end: the 50 point drag stops 50 short, and the following one of 100
    // points passes the end and starts the load.
    table->setContentOffset(table->maximumContentOffset() - 100);
    drag(table, QPoint(200, 350), QPoint(200, 300));
    EXPECT_EQ(loads, 0) << "the footer is not fully in view yet";
    drag(table, QPoint(200, 350), QPoint(200, 250));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == table->maximumContentOffset(); }));
    footer->endRefreshing();

    table->setContentOffset(table->maximumContentOffset() - 30);
    // The wheel can start a load too, once it brings the footer into view from 30 points before
    // the end.
    turnWheel(table, QPoint(200, 200), -1);
    EXPECT_EQ(loads, 2);
}

TEST_F(RefreshControlsTest, TapStartsTheFooterAndNoMoreDataStopsItUntilReset)
{
    showRows(3);
    const QPoint onFooter = footer->geometry().center();
    // The click is sent to the table at the footer's place. It must start a load and must not be
    // taken for a row.
    QTest::mouseClick(table, Qt::LeftButton, {}, onFooter);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(rows.selected.empty());

    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "没有更多数据了");
    // Without more data both ways of starting are closed, the tap and the drag.
    QTest::mouseClick(table, Qt::LeftButton, {}, onFooter);
    drag(table, QPoint(200, 300), QPoint(200, 150));
    EXPECT_EQ(loads, 1);
    // An ordinary end does not lift this state, so a late answer to an earlier load cannot reopen
    // the footer.
    footer->endRefreshing();
    EXPECT_EQ(footer->state(), LoadMoreFooter::State::NoMoreData) << "only a reset brings it back";

    footer->resetNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
    QTest::mouseClick(table, Qt::LeftButton, {}, footer->geometry().center());
    EXPECT_EQ(loads, 2);
}

} // namespace
} // namespace vantro::test
