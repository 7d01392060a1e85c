/*
 * Drives the order history screen against a scripted HTTP service and checks the requests it
 * sends, the rows it holds and the texts it shows. A test queues replies by page start, opens the
 * screen on the navigation stack, then pulls down or loads more through the list's own header and
 * footer and waits for the outcome. The reply script is shared between the test and the service's
 * handler under one mutex, so a page can be held back while the test looks at the screen in
 * between. Replies and holds have to be in place before the action that sends the request. The
 * last test swaps the script for the sandbox's booking service.
 */
#include "orders/OMOrderHistData.h"
#include "orders/OrderHistCell.h"
#include "orders/OrderHistoryVC.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/UserAction.h"
#include "support/ManualClock.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The scripted handler and the request log both use this path, so the counts of sent requests
// leave out calls to other paths.
const QString kPath = QStringLiteral("dri/getBkByUID.shtml");

// A page of n past bookings; their bkIds tell the page ("A3" the fourth row of tag A).
Reply page(int n, const QString &tag = QStringLiteral("A"))
{
    // With n of 0 the reply is still a success with an empty data array, which is how the end of
    // the history looks on the wire.
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{QStringLiteral("bkId"), tag + QString::number(i)},
                                {QStringLiteral("fromAddr"), QStringLiteral("郑州东站")},
                                {QStringLiteral("toAddr"), QStringLiteral("开封站")},
                                {QStringLiteral("goTime"), 20240115090000LL + i},
                                {QStringLiteral("status"), 3},
                                {QStringLiteral("fee"), 5}});
    return Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), true},
                                                 {QStringLiteral("count"), 999},   // never read
                                                 {QStringLiteral("data"), rows}})
                           .toJson(QJsonDocument::Compact));
}

// The history's service: a reply for each page start, some held until the test
// lets them go. Unscripted pages are empty.
class HistoryPages {
public:
    // The handler keeps its own reference to the state, so a request still being served when this
    // object goes can finish. The service is held by plain reference and has to outlive the
    // handler.
    explicit HistoryPages(sandbox::StandIn &service)
    {
        service.handle(kPath, [&service, state = m_state](const RecordedRequest &request) {
            const int begin = request.field(QStringLiteral("begin")).toInt();
            // Polls every 5 ms while the start is held. The lock is taken anew for each check, so
            // release() can get in between, and a stopping service ends the loop even if nobody
            // releases the page.
            while (state->isHeld(begin) && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            // The reply is picked after the hold ends, not when the request arrives, so an answer
            // queued during the hold still counts.
            return state->next(begin);
        });
    }
    // Lets waiting handlers go on; otherwise a test that ends with a page held would leave its
    // request polling until the service stops.
    ~HistoryPages() { m_state->releaseAll(); }

    // Replies in turn to the requests for this start; the last one stays.
    void answer(int begin, Reply reply) { m_state->push(begin, std::move(reply)); }
    // Affects requests for this start that are waiting or still to come; one already answered is
    // not called back.
    void hold(int begin) { m_state->setHeld(begin, true); }
    void release(int begin) { m_state->setHeld(begin, false); }

private:
    // Touched by the test and by the service's handler at the same time, so each method takes the
    // mutex for its whole body.
    struct State {
        std::mutex mutex;
        std::map<int, std::vector<Reply>> replies;
        std::set<int> held;

        void push(int begin, Reply reply)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            replies[begin].push_back(std::move(reply));
        }
        // With A and then N queued for one start, the first call copies A and erases it, the
        // second copies N and leaves it, and later calls get N again.
        Reply next(int begin)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            auto &queue = replies[begin];
            if (queue.empty())
                return page(0);
            Reply reply = queue.front();
            if (queue.size() > 1)
                queue.erase(queue.begin());
            return reply;
        }
        bool isHeld(int begin)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return held.count(begin) > 0;
        }
        void setHeld(int begin, bool on)
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (on)
                held.insert(begin);
            else
                held.erase(begin);
        }
        // Clears the holds but keeps the queued replies, so requests let go here still get their
        // scripted page.
        void releaseAll()
        {
            const std::lock_guard<std::mutex> lock(mutex);
            held.clear();
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

// The history pushed onto the main window's stack, as the wallet pushes it, for the
// sample driver logged in.
class History : public StandInFixture {
protected:
    // The base comes first because the service and the login rest on it. Animations are off so
    // that pushes and pops need not be waited out. A fatal failure here skips the test body but
    // not TearDown, which therefore has to cope with members still null.
    void SetUp() override
    {
        StandInFixture::SetUp();
        ViewController::setAnimationsEnabled(false);
        window = std::make_unique<Window>();
        window->makeMain();
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        logIn();
        pages = std::make_unique<HistoryPages>(service());
    }

    // The pages go before the base is torn down, so no held request is left waiting by then. The
    // history, window and stack are dropped while the base is still set up; the dispatch stays
    // until the fixture itself is destroyed.
    void TearDown() override
    {
        ProgressOverlay::dismiss();
        pages.reset();
        history.reset();
        window.reset();
        nav.reset();
        StandInFixture::TearDown();
    }

    // A fresh history on top of the first screen; its first page asked.
    void open()
    {
        // A message left by an earlier case would otherwise be read as this screen's own.
        ProgressOverlay::dismiss();
        // Tests that loop over cases open several times; popping first keeps the old screen from
        // lying under the new one.
        if (history)
            nav->popToRootViewControllerAnimated(false);
        // Emptied before the push, so that the wait below for exactly one request means this
        // screen's first page.
        service().clearRequests();
        history = std::make_shared<OrderHistoryVC>();
        nav->pushViewController(history, false);
        ASSERT_TRUE(waitUntil([&] { return nav->topViewController() == history && !nav->isInTransition(); }));
        // Waits for the request, not for its reply, so a test may hold the first page and still
        // get past this point.
        ASSERT_TRUE(waitUntil([&] { return sent().size() == 1; }));
    }

    // Opens and waits until its first page of n rows shows.
    void openWithRows(int n)
    {
        // A fatal assertion leaves just the function it stands in; the wrapper makes a failure
        // inside open() stop this helper too.
        ASSERT_NO_FATAL_FAILURE(open());
        // Meant for n above 0: with 0 the wait could pass before the page is in, which is why the
        // empty history test calls open() instead.
        ASSERT_TRUE(waitUntil([&] { return history->ds.size() == n; }));
    }

    std::vector<RecordedRequest> sent() const { return service().requestsTo(kPath); }
    // Needs at least one logged request, since back() on an empty vector is undefined.
    Fields lastFields() const { return sent().back().form; }

    TableView *table() const { return history->tableView(); }
    RefreshHeader *header() const { return table()->refreshHeader(); }
    LoadMoreFooter *footer() const { return table()->loadMoreFooter(); }

    // A load-more, and its reply when it sends one.
    void loadMoreAndWait()
    {
        // When the screen sends nothing the footer is idle again at once and the wait ends
        // directly, so this also serves for a refused load-more.
        footer()->beginRefreshing();
        ASSERT_TRUE(waitUntil([&] { return !footer()->isRefreshing(); }));
    }

    QStringList bkIds() const
    {
        QStringList ids;
        for (const auto &row : history->ds)
            ids << row->bkId;
        return ids;
    }

    // The stack and the fixture share ownership of the screen; a test that wants it destroyed has
    // to pop it and reset the member as well.
    std::unique_ptr<Window> window;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<OrderHistoryVC> history;
    std::unique_ptr<HistoryPages> pages;

    // The stand-in's own services, where a test puts them on; they go after it has stopped.
    struct Dispatch {
        // The order matters: bookings is built from the two above it, so it has to be constructed
        // after them and destroyed before them.
        sandbox::SampleService sample;
        sandbox::PushService push;
        sandbox::BookingService bookings{sample, push};
    };
    std::unique_ptr<Dispatch> dispatch;
};

TEST_F(History, EachPageAsksForItsRowsWithTheSessionsToken)
{
    pages->answer(0, page(10));
    pages->answer(10, page(10, "B"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    EXPECT_EQ(history->title(), "订单历史");
    EXPECT_EQ(sent()[0].method, "POST");
    // The form is compared as an ordered list, so the order of the fields is checked along with
    // their values. The end is exclusive: 0 to 10 asks for rows 0 to 9.
    EXPECT_EQ(lastFields(), (Fields{{"begin", "0"}, {"end", "10"}, {"token", "T-SESSION"}}));

    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(lastFields(), (Fields{{"begin", "10"}, {"end", "20"}, {"token", "T-SESSION"}}));
    EXPECT_EQ(history->ds.size(), 20);
    // begin is the start of the last page taken in, not the next one to ask: 20 rows are held and
    // it stands at 10.
    EXPECT_EQ(history->begin, 10);

    // Once the session has gone the request path adds no token, and nothing else does.
    UserAction::instance().setUserLoginInfo(nullptr);
    // No page is scripted for start 20, so an empty one comes back; what counts here is the form
    // that was sent.
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_EQ(sent().size(), 3u);
    EXPECT_EQ(lastFields(), (Fields{{"begin", "20"}, {"end", "30"}}));
}

// The next start is the number of rows held, not the last start plus ten: a first page of 12 leads
// to a request for 12 to 22. A page with fewer than ten rows, such as 7 or 0, ends the history.
TEST_F(History, TheEndOfTheHistoryIsDecidedFromTheRowsHeld)
{
    struct Case {
        const char *name;
        std::vector<int> pageSizes;     // the pages the service gives, in turn from 0
        std::optional<int> nextBegin;   // what the next load-more asks; none: "没有更多信息"
    } cases[] = {
        {"a first page of 10", {10}, 10},
        {"a first page of 7", {7}, std::nullopt},
        {"a first page of 12", {12}, 12},
        {"10, then an empty page", {10, 0}, std::nullopt},
        {"10 and 10", {10, 10}, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().forget(kPath);
        // The new script registers its handler before the assignment destroys the old one, whose
        // destructor touches nothing but its own state.
        pages = std::make_unique<HistoryPages>(service());
        // Serves as the start of the next page and, after the loop, as the total expected in the
        // list.
        int start = 0;
        for (int size : c.pageSizes) {
            pages->answer(start, page(size));
            start += size;
        }
        // Bait for a load-more that should not happen. For 10 and then 0 both replies sit under
        // start 10, the empty page first, so a further request would bring three Z rows.
        pages->answer(start, page(3, "Z"));
        ASSERT_NO_FATAL_FAILURE(openWithRows(c.pageSizes[0]));
        // Starts at 1 because opening the screen has already fetched the first page.
        for (size_t i = 1; i < c.pageSizes.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
        ASSERT_EQ(sent().size(), c.pageSizes.size());
        EXPECT_EQ(history->ds.size(), start);

        footer()->beginRefreshing();
        if (c.nextBegin) {
            ASSERT_TRUE(waitUntil([&] { return sent().size() == c.pageSizes.size() + 1; }));
            EXPECT_EQ(lastFields().at(0), (QPair<QString, QString>("begin", QString::number(*c.nextBegin))));
            EXPECT_EQ(lastFields().at(1), (QPair<QString, QString>("end", QString::number(*c.nextBegin + 10))));
            EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
            // Lets the reply come in before the next case replaces the script and the screen.
            ASSERT_TRUE(waitUntil([&] { return !footer()->isRefreshing(); }));
        } else {
            // Checked without a wait: the screen decides from the rows it holds, before
            // beginRefreshing() returns.
            EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
            EXPECT_EQ(ProgressOverlay::text(), "没有更多信息");
            EXPECT_EQ(footer()->state(), LoadMoreFooter::State::Idle);
            EXPECT_EQ(footer()->stateLabel()->text(), "点击或上拉加载更多");
            // Gives a request sent by mistake time to reach the log before the count is checked.
            spinEventLoop(std::chrono::milliseconds(50));
            EXPECT_EQ(sent().size(), c.pageSizes.size());
        }
    }
}

TEST_F(History, AnEmptyHistoryShowsNoRowsAndHasNoMore)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Until its empty page is in, a load-more waits for it silently; then it has no more.
    ASSERT_TRUE(waitUntil([&] {
        // An empty first page changes no rows to wait for, so the load-more itself is repeated
        // until the message appears. The single request counted below shows that the repeats sent
        // nothing.
        footer()->beginRefreshing();
        return ProgressOverlay::text() == "没有更多信息";
    }));
    EXPECT_EQ(table()->numberOfSections(), 0);
    EXPECT_EQ(footer()->state(), LoadMoreFooter::State::Idle);
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(History, APullDownReplacesTheList)
{
    pages->answer(0, page(10, "A"));
    // Second reply for start 0: opening takes the A page, the pull-down takes this one.
    pages->answer(0, page(4, "N"));
    pages->answer(10, page(10, "B"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_EQ(history->ds.size(), 20);

    header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return !header()->isRefreshing(); }));
    EXPECT_EQ(lastFields(), (Fields{{"begin", "0"}, {"end", "10"}, {"token", "T-SESSION"}}));
    EXPECT_EQ(bkIds(), (QStringList{"N0", "N1", "N2", "N3"}));
    EXPECT_EQ(history->begin, 0);
    // A booking is a section of its own with one row, so row i of the list is index path {i, 0}.
    EXPECT_EQ(table()->numberOfSections(), 4);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
}

// A load-more that brings no usable page must leave the rows and begin as they were, so the retry
// repeats the same form. The cases cover a failing HTTP status with a success body, a refusal that
// still carries a row, and a body that is not JSON at all.
TEST_F(History, AFailedOrRefusedLoadMoreIsAskedAgainFromTheSameRow)
{
    struct Case {
        const char *name;
        Reply reply;
    } cases[] = {
        {"server error", Reply::json(R"({"success":true})", 500)},
        {"refused", Reply::json(R"({"success":false,"msg":"系统繁忙","data":[{"bkId":"X"}]})")},
        {"not JSON", Reply{200, "<html>busy</html>", "text/html", {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().forget(kPath);
        pages = std::make_unique<HistoryPages>(service());
        pages->answer(0, page(10));
        pages->answer(10, c.reply);
        // Follows the failure under the same start, so the second load-more gets a good page.
        pages->answer(10, page(10, "B"));
        ASSERT_NO_FATAL_FAILURE(openWithRows(10));

        ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
        EXPECT_EQ(history->ds.size(), 10);
        EXPECT_EQ(history->begin, 0);
        EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden) << "silent";

        ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
        ASSERT_EQ(sent().size(), 3u);
        EXPECT_EQ(sent()[1].form, sent()[2].form);
        EXPECT_EQ(sent()[2].field("begin"), "10");
        EXPECT_EQ(history->ds.size(), 20);
        EXPECT_EQ(history->begin, 10);
    }
}

TEST_F(History, APullDownTakesThePlaceOfALoadMoreUnderWay)
{
    pages->answer(0, page(10, "A"));
    pages->answer(0, page(3, "N"));
    pages->answer(10, page(10, "B"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    // Held only after the first page has shown, so the load-more is the request that gets stuck.
    pages->hold(10);
    footer()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));

    header()->beginRefreshing();
    // The footer goes idle as soon as the pull-down begins, while its own request is still
    // unanswered.
    EXPECT_EQ(footer()->state(), LoadMoreFooter::State::Idle);
    ASSERT_TRUE(waitUntil([&] { return !header()->isRefreshing(); }));
    EXPECT_EQ(bkIds(), (QStringList{"N0", "N1", "N2"}));

    // The load-more's page comes late, and is dropped: it would follow rows no longer held.
    pages->release(10);
    // Three requests went out: the first page, the load-more and the pull-down. Waiting for the
    // third answer makes sure the late page has arrived before the rows are checked again.
    ASSERT_TRUE(waitForAnswers(kPath, 3));
    EXPECT_EQ(bkIds(), (QStringList{"N0", "N1", "N2"}));
    EXPECT_EQ(history->begin, 0);
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(History, ALoadMoreWhileAPullDownRunsSendsNothing)
{
    pages->answer(0, page(10, "A"));
    // As long as the A page, so the row count cannot tell whether the list was replaced; the first
    // bkId does.
    pages->answer(0, page(10, "N"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    pages->hold(0);
    header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2; }));

    footer()->beginRefreshing();
    EXPECT_EQ(footer()->state(), LoadMoreFooter::State::Idle);
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    EXPECT_TRUE(header()->isRefreshing());

    pages->release(0);
    ASSERT_TRUE(waitUntil([&] { return !header()->isRefreshing(); }));
    EXPECT_EQ(bkIds().first(), "N0");
    EXPECT_EQ(history->ds.size(), 10);
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(History, ARowShowsTimeStatusAndFee)
{
    struct Case {
        qint64 goTime;
        int status;
        qint64 fee;
        // The time is the number as sent, not turned into a date.
        QString time, shownStatus, cost;
    } cases[] = {
        {12345, 3, 5, "12345", "已完成", "扣费5元"},
        {20240115093000, -1, 0, "20240115093000", "已取消", "扣费0元"},
        {0, 7, 12, "0", "已关闭", "扣费12元"},
    };
    QJsonArray rows;
    for (const Case &c : cases)
        rows.append(QJsonObject{{"fromAddr", "郑州东站"}, {"toAddr", "开封站"}, {"goTime", c.goTime},
                                {"status", c.status}, {"fee", c.fee}});
    pages->answer(0, Reply::json(QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson()));
    ASSERT_NO_FATAL_FAILURE(openWithRows(3));
    layoutIfNeeded(window.get());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto *cell = qobject_cast<OrderHistCell *>(table()->cellForRowAtIndexPath({i, 0}));
        ASSERT_TRUE(cell);
        // findChild gives null for an unknown name, so a renamed label crashes the test here
        // instead of failing a comparison.
        const auto label = [cell](const char *name) { return cell->findChild<QLabel *>(name)->text(); };
        EXPECT_EQ(label("lbTime"), cases[i].time);
        EXPECT_EQ(label("lbStatus"), cases[i].shownStatus);
        EXPECT_EQ(label("lbCost"), cases[i].cost);
        EXPECT_EQ(label("lbStart"), "郑州东站");
        EXPECT_EQ(label("lbEnd"), "开封站");
        EXPECT_EQ(table()->rectForRowAtIndexPath({i, 0}).height(), 100);
        EXPECT_EQ(table()->rectForHeaderInSection(i).height(), 10);
    }

    // A tap only deselects; nothing opens.
    QWidget *row = table()->cellForRowAtIndexPath({1, 0});
    // The click goes to the native window, so the row's centre is first mapped into window
    // coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, row->mapTo(window.get(), row->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return !table()->indexPathForSelectedRow(); }));
    EXPECT_EQ(nav->topViewController(), history);
}

// Fee and status have to fit 32 bits and goTime 64. A plain narrowing would show wrong but
// believable values: fee 4294967301 is 2^32 + 5 and would read as 5, and status 4294967295 would
// become -1, a cancelled booking. 2147483648 and 9223372036854775808 are each one past the largest
// that fits.
TEST_F(History, ANumberThatDoesNotFitItsFormatShowsAsNoNumber)
{
    struct Case {
        // Kept as JSON text so that the digits reach the screen unchanged; a C++ integer could not
        // hold 1e300 or 9223372036854775808.
        const char *fields;     // of the row as the service sends it
        QString time, shownStatus, cost;
    } cases[] = {
        {R"("goTime":12345,"status":3,"fee":4294967301)", "12345", "已完成", ""},
        {R"("goTime":12345,"status":3,"fee":1e300)", "12345", "已完成", ""},
        {R"("goTime":12345,"status":3,"fee":2147483648)", "12345", "已完成", ""},
        {R"("goTime":12345,"status":3,"fee":"4294967301")", "12345", "已完成", ""},
        {R"("goTime":-1e300,"status":3,"fee":5)", "", "已完成", "扣费5元"},
        {R"("goTime":9223372036854775808,"status":3,"fee":5)", "", "已完成", "扣费5元"},
        {R"("goTime":12345,"status":1e300,"fee":5)", "12345", "", "扣费5元"},
        {R"("goTime":12345,"status":4294967295,"fee":5)", "12345", "", "扣费5元"},
        // The largest that fit, and nothing sent at all.
        {R"("goTime":9223372036854775807,"status":-1,"fee":2147483647)", "9223372036854775807", "已取消",
         "扣费2147483647元"},
        {R"("goTime":-9223372036854775808,"status":3,"fee":-2147483648)", "-9223372036854775808", "已完成",
         "扣费-2147483648元"},
        {R"("bkId":"B0")", "0", "等待中", "扣费0元"},
    };
    QByteArray rows;
    for (const Case &c : cases)
        rows += QByteArray(rows.isEmpty() ? "" : ",") + "{" + c.fields + "}";
    pages->answer(0, Reply::json(R"({"success":true,"data":[)" + rows + "]}"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(int(std::size(cases))));
    layoutIfNeeded(window.get());

    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].fields);
        // At 100 for the row and 10 for its header, eleven bookings need 1210 in height, so later
        // ones may lie out of view and have no cell until scrolled to.
        table()->scrollToRowAtIndexPath({i, 0}, false);
        layoutIfNeeded(window.get());
        auto *cell = qobject_cast<OrderHistCell *>(table()->cellForRowAtIndexPath({i, 0}));
        ASSERT_TRUE(cell);
        const auto label = [cell](const char *name) { return cell->findChild<QLabel *>(name)->text(); };
        EXPECT_EQ(label("lbTime"), cases[i].time);
        EXPECT_EQ(label("lbStatus"), cases[i].shownStatus);
        EXPECT_EQ(label("lbCost"), cases[i].cost);
    }
}

TEST_F(History, ARowShowsItsPlaceholdersUntilFilledAndItsViewsInPlace)
{
    // Built on its own, without a table or a reply, so the texts are those set by the cell itself.
    OrderHistCell cell(TableViewCell::CellStyle::Default, OrderHistCell::reuseId());
    cell.resize(375, 100);
    layoutIfNeeded(&cell);
    const auto label = [&cell](const char *name) { return cell.findChild<QLabel *>(name); };
    struct Case {
        const char *name;
        QString text;
        QColor colour;
    } cases[] = {
        {"lbTime", "时间", Theme::textPrimary()},   {"lbStart", "出发地", Theme::textPrimary()},
        {"lbEnd", "目的地", Theme::textPrimary()},  {"lbStatus", "状态", Theme::textPrimary()},
        {"lbCost", "扣费", QColor(128, 128, 128)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(label(c.name)->text(), c.text);
        EXPECT_EQ(label(c.name)->palette().color(QPalette::WindowText), c.colour);
    }
    QWidget *start = cell.findChild<QWidget *>("ivStart");
    QWidget *end = cell.findChild<QWidget *>("ivEnd");
    EXPECT_EQ(start->pos(), QPoint(10, 30));
    EXPECT_EQ(end->x(), 10);
    // QRect::bottom() is the last row of pixels inside, so the touching neighbour starts one
    // further: a view 20 high at y 30 has bottom 49 and the next begins at 50. The same goes for
    // right().
    EXPECT_EQ(end->y(), start->geometry().bottom() + 1);
    EXPECT_EQ(label("lbStart")->x(), start->geometry().right() + 1);
    EXPECT_EQ(label("lbTime")->x(), label("lbStart")->x());
    EXPECT_EQ(label("lbTime")->y(), 5);
    EXPECT_EQ(label("lbStatus")->geometry().right() + 1, cell.contentView()->width() - 10);
    EXPECT_EQ(label("lbStatus")->y(), 10);
    // Centres are whole pixels, so views of odd and even height can differ by one.
    EXPECT_NEAR(label("lbCost")->geometry().center().y(), end->geometry().center().y(), 1);
}

TEST_F(History, TheListControlsTexts)
{
    pages->answer(0, page(10));
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    EXPECT_EQ(ViewLayer::backgroundColor(history->view()), QColor(238, 237, 236));
    EXPECT_EQ(header()->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header()->lastUpdatedTimeLabel()->text(), "最后更新：无记录") << "the first page is no refresh";
    EXPECT_EQ(footer()->stateLabel()->text(), "点击或上拉加载更多");

    // Without the hold the reply might be in before the refreshing text is read.
    pages->hold(0);
    // Set before the refresh, so that its finish is stamped with this time and shown as today.
    clock().setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
    header()->beginRefreshing();
    EXPECT_EQ(header()->stateLabel()->text(), "正在刷新数据中...");
    pages->release(0);
    ASSERT_TRUE(waitUntil([&] { return !header()->isRefreshing(); }));
    EXPECT_EQ(header()->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(header()->lastUpdatedTimeLabel()->text(), "最后更新：今天 09:30");

    pages->hold(10);
    footer()->beginRefreshing();
    EXPECT_EQ(footer()->stateLabel()->text(), "正在加载更多的数据...");
    // Start 10 is unscripted and gives an empty page; the footer returns to its idle text all the
    // same.
    pages->release(10);
    ASSERT_TRUE(waitUntil([&] { return !footer()->isRefreshing(); }));
    EXPECT_EQ(footer()->stateLabel()->text(), "点击或上拉加载更多");
}

TEST_F(History, AScreenGoneBeforeItsPageIsLeftAlone)
{
    pages->hold(0);
    pages->answer(0, page(10));
    ASSERT_NO_FATAL_FAILURE(open());
    // Watches the screen without owning it. Once the stack and the fixture have let go, a
    // reference kept by the open request is what would stop it from expiring.
    std::weak_ptr<OrderHistoryVC> gone = history;
    nav->popToRootViewControllerAnimated(false);
    history.reset();
    ASSERT_TRUE(waitUntil([&] { return gone.expired(); })) << "a page out keeps no screen alive";
    pages->release(0);
    // The reply is waited for, so that it comes in while the test still runs and the screen is
    // already gone.
    ASSERT_TRUE(waitForAnswers(kPath, 1));
}

// Against the stand-in's own dispatch: its completed booking first, then its samples,
// page after page until the rows run out.
TEST_F(History, PagesThroughTheStandInsHistory)
{
    // The scripted handler has to go first, so that the path is answered by the booking service
    // installed below.
    pages.reset();
    service().forget(kPath);
    dispatch = std::make_unique<Dispatch>();
    dispatch->sample.install(service());
    dispatch->bookings.install(service());
    sandbox::BookingService &bookings = dispatch->bookings;
    // A client beside the app's own, used to prepare the booking as the driver without going
    // through a screen.
    httplib::Client http("127.0.0.1", service().port());
    const auto login = http.Post("/api/usr/login.shtml", "usrName=13800138000&pwd=123456&type=1",
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    const QString token = QJsonDocument::fromJson(QByteArray::fromStdString(login->body)).object().value("token").toString();
    // The app takes over the token of this login, so the history it asks for belongs to the driver
    // who grabs the booking.
    logIn(token);
    const QString bkId = bookings.book({{"fromAddr", "郑州东站"}, {"fee", 6}}).bkId;
    // The booking has to be grabbed with that token before it can be completed; once completed it
    // leads the history.
    ASSERT_TRUE(http.Post("/api/dri/getBk.shtml", ("bkId=" + bkId + "&token=" + token).toStdString(),
                          "application/x-www-form-urlencoded"));
    ASSERT_TRUE(bookings.complete(bkId).ok());

    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    EXPECT_EQ(history->ds.first()->bkId, bkId);
    auto *cell = qobject_cast<OrderHistCell *>(table()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->findChild<QLabel *>("lbStatus")->text(), "已完成");
    EXPECT_EQ(cell->findChild<QLabel *>("lbCost")->text(), "扣费6元");
    EXPECT_EQ(cell->findChild<QLabel *>("lbStart")->text(), "郑州东站");

    const int total = 1 + sandbox::BookingService::historySamples;
    while (history->ds.size() < total) {
        const qsizetype before = history->ds.size();
        ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
        // A page that adds nothing fails the test here, where the loop would otherwise run
        // forever.
        ASSERT_GT(history->ds.size(), before);
    }
    EXPECT_EQ(history->ds.size(), total);
    footer()->beginRefreshing();
    EXPECT_EQ(ProgressOverlay::text(), "没有更多信息");
    // One first page and two load-mores; the last pull sends nothing because the third page was
    // short. With pages of ten this holds for totals from 21 to 29, so a change to historySamples
    // may need another count here.
    EXPECT_EQ(sent().size(), 3u);
}
