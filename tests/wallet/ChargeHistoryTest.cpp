/*
 * Drives the top-up history screen against a scripted local service and checks which page it asks
 * for, which rows it then holds and what a card shows. A test opens the screen through the
 * fixture, pulls the footer or the header, waits on the screen's rows or refresh state, and reads
 * the recorded requests back as form fields. Replies are scripted by their begin value, and one of
 * them can be held back to make two requests overlap. The script goes in before the screen is
 * opened, because opening sends the first request.
 */
#include "WalletScreenTest.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/LabelElision.h"
#include "session/UserAction.h"
#include "wallet/ChargeCell.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/OMChargeHistData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <atomic>
#include <mutex>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kPath = QStringLiteral("dri/getFeeList.shtml");
using Fields = QList<QPair<QString, QString>>;

// n top-ups whose order numbers tell the page ("B3": the fourth of tag B).
Reply page(int n, const QString &tag)
{
    // count says 999 whatever n is, so a screen that trusted it to find the end would go on asking
    // after a short page.
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(QJsonObject{{"amount", 50}, {"confirmTime", 20261215093000LL + i}, {"sourceId", tag + QString::number(i)}});
    return Reply::json(QJsonDocument(QJsonObject{{"success", true}, {"count", 999}, {"data", rows}}).toJson(QJsonDocument::Compact));
}

class ChargeHistory : public WalletScreenTest {
protected:
    // Clears the recorded requests first, so that sent() counts from this screen's own first
    // request even when a test opens the screen several times.
    void open()
    {
        service().clearRequests();
        history = push(std::make_shared<ChargeHistoryVC>());
    }
    // A failed ASSERT returns only from this helper, not from the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop there as well.
    void openWithRows(int n)
    {
        open();
        ASSERT_TRUE(waitForAnswers(kPath, 1));
        ASSERT_TRUE(waitUntil([&] { return history->ds.size() == n; }));
    }
    // Scripts the service's pages: the reply for each begin, in turn, and whether it waits.
    void script(std::function<Reply(int begin)> answer)
    {
        // The handler owns a copy of answer, but whatever answer captures by reference must
        // outlive the last request. The wait ends when held changes or when sleepUnlessStopping
        // returns false, so a reply still held does not keep the service from stopping.
        service().handle(kPath, [this, answer](const RecordedRequest &r) {
            const int begin = r.field("begin").toInt();
            while (held == begin && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return answer(begin);
        });
    }
    // Waits for the footer to come to rest, not for new rows, so it serves a failed load as well
    // as a good one.
    void loadMoreAndWait()
    {
        footer()->beginRefreshing();
        ASSERT_TRUE(waitUntil([&] { return !footer()->isRefreshing(); }));
    }
    std::vector<RecordedRequest> sent() const { return service().requestsTo(kPath); }
    // Needs at least one recorded request, since back() on an empty vector is undefined.
    Fields lastFields() const { return sent().back().form; }
    LoadMoreFooter *footer() const { return history->tableView()->loadMoreFooter(); }
    RefreshHeader *header() const { return history->tableView()->refreshHeader(); }
    QStringList ids() const
    {
        QStringList list;
        for (const auto &row : history->ds)
            list << row->sourceId;
        return list;
    }

    std::shared_ptr<ChargeHistoryVC> history;
    // The begin value whose reply is held back. -1 matches no page, so nothing waits. It is atomic
    // because the test changes it while a handler may be polling it.
    std::atomic<int> held{-1};
};

TEST_F(ChargeHistory, PagesThroughTheStandInsTopUpsTenAtATime)
{
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    EXPECT_EQ(history->title(), "充值历史");
    EXPECT_EQ(lastFields(), (Fields{{"begin", "0"}, {"end", "10"}, {"token", token}}));
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    EXPECT_EQ(lastFields(), (Fields{{"begin", "10"}, {"end", "20"}, {"token", token}}));
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    // 10 + 10 + 3 rows: the last page came up short, which is how the screen knows that it has
    // reached the end.
    EXPECT_EQ(history->ds.size(), 23);
    // Three short of a page: no more, nothing sent.
    footer()->beginRefreshing();
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "没有更多信息"));
    EXPECT_EQ(sent().size(), 3u);

    // Without a session the screen adds no token of its own.
    UserAction::instance().setUserLoginInfo(nullptr);
    // The end of the list blocks only loading more; a pull-down still asks, from row 0 again.
    header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 4u; }));
    EXPECT_EQ(lastFields(), (Fields{{"begin", "0"}, {"end", "10"}}));
}

TEST_F(ChargeHistory, ACardShowsTheExactAmountTheRawTimeAndTheOrderNumber)
{
    // The second row holds values that a narrower type would spoil. As a float, 131072.01 becomes
    // 131072.015625 and would print as 131072.02; 9223372036854775807 is the largest signed 64-bit
    // integer, and a double would round it up to ...808. The amount comes once as a number and
    // once as a string, and both must be read.
    service().reply(kPath, Reply::json(
        R"({"success":true,"data":[{"amount":50,"confirmTime":20261215093000,"sourceId":"VT20261215000001"},)"
        R"({"amount":"131072.01","confirmTime":9223372036854775807,"sourceId":"VT-超长的订单编号超长的订单编号超长的订单编号超长的订单编号"}]})"));
    ASSERT_NO_FATAL_FAILURE(openWithRows(2));
    // Cells exist only after a layout pass, so each poll lays the view out again before it asks
    // for the second row.
    ASSERT_TRUE(waitUntil([&] {
        layoutIfNeeded(history->view());
        return history->tableView()->cellForRowAtIndexPath({1, 0}) != nullptr;
    }));
    auto *first = static_cast<ChargeCell *>(history->tableView()->cellForRowAtIndexPath({0, 0}));
    auto *second = static_cast<ChargeCell *>(history->tableView()->cellForRowAtIndexPath({1, 0}));
    EXPECT_EQ(ChargeCell::cellHeight(), 150);
    EXPECT_EQ(first->lbAmount()->text(), "¥50.00");
    EXPECT_EQ(first->lbTime()->text(), "下单时间:20261215093000");
    EXPECT_EQ(first->lbOrderNo()->text(), "订单编号:VT20261215000001");
    EXPECT_EQ(first->lbStatus()->text(), "已支付");
    EXPECT_EQ(second->lbAmount()->text(), "¥131072.01");
    EXPECT_EQ(second->lbTime()->text(), "下单时间:9223372036854775807");
    EXPECT_EQ(second->lbStatus()->text(), "已支付");
    // A long order number ends within the card.
    layoutIfNeeded(second);
    // QRect::right() is left + width - 1, the last column inside the label; the bound keeps it
    // clear of the card's right edge by the 10-pixel margin.
    EXPECT_LE(second->lbOrderNo()->geometry().right(), second->contentView()->width() - 10);
    EXPECT_TRUE(LabelElision::shownText(second->lbOrderNo()).endsWith(QStringLiteral("…")));
}

TEST_F(ChargeHistory, TheNextPageStartsAfterTheRowsHeld)
{
    // Another page is asked for only if the first one brought at least ten rows. It begins at the
    // number of rows held, not at a multiple of ten: after 12 rows the request is begin 12, end
    // 22. With 7 rows or none the footer shows the message and sends nothing.
    struct Case { const char *name; int first; std::optional<int> nextBegin; } cases[] = {
        {"10", 10, 10}, {"7", 7, std::nullopt}, {"12", 12, 12}, {"none", 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script([&](int begin) { return begin == 0 ? page(c.first, "A") : page(10, "B"); });
        ASSERT_NO_FATAL_FAILURE(openWithRows(c.first));
        // Removes a message left by an earlier case, which would otherwise satisfy the overlay
        // check below.
        ProgressOverlay::dismiss();
        footer()->beginRefreshing();
        if (c.nextBegin) {
            ASSERT_TRUE(waitUntil([&] { return sent().size() == 2u; }));
            EXPECT_EQ(lastFields().mid(0, 2), (Fields{{"begin", QString::number(*c.nextBegin)},
                                                     {"end", QString::number(*c.nextBegin + 10)}}));
            ASSERT_TRUE(waitUntil([&] { return history->ds.size() == c.first + 10; }));
        } else {
            EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "没有更多信息"));
            EXPECT_EQ(sent().size(), 1u);
        }
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ChargeHistory, APullDownWithThirtyRowsShowsOnlyTheNewFirstPage)
{
    std::atomic<int> firstPages{0};
    script([&](int begin) {
        // begin 0 is asked twice, by opening and by the pull-down, so a counter tells them apart:
        // ten rows tagged A, then four tagged N. Had the new page been appended, the list would
        // hold 34 rows.
        if (begin == 0)
            return ++firstPages == 1 ? page(10, "A") : page(4, "N");
        return page(10, begin == 10 ? "B" : "C");
    });
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_EQ(history->ds.size(), 30);
    header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return !header()->isRefreshing(); }));
    EXPECT_EQ(lastFields(), (Fields{{"begin", "0"}, {"end", "10"}, {"token", token}}));
    EXPECT_EQ(ids(), (QStringList{"N0", "N1", "N2", "N3"}));
}

TEST_F(ChargeHistory, AFailedLoadMoreIsAskedAgainFromTheSameRow)
{
    std::atomic<bool> fail{true};
    script([&](int begin) {
        if (begin == 10 && fail)
            return Reply::json("{}", 500);
        return page(10, begin == 0 ? "A" : "B");
    });
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    EXPECT_EQ(history->ds.size(), 10);
    // A failed load more stays silent, and the rows already shown remain.
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    fail = false;
    ASSERT_NO_FATAL_FAILURE(loadMoreAndWait());
    ASSERT_EQ(sent().size(), 3u);
    // The failure must not move the position: the third request repeats begin 10 of the second
    // instead of going on to 20.
    EXPECT_EQ(sent()[2].form.mid(0, 2), (Fields{{"begin", "10"}, {"end", "20"}}));
    EXPECT_EQ(history->ds.size(), 20);
}

TEST_F(ChargeHistory, APullDownTakesThePlaceOfALoadMoreUnderWay)
{
    std::atomic<int> firstPages{0};
    script([&](int begin) {
        if (begin == 0)
            return ++firstPages == 1 ? page(10, "A") : page(3, "N");
        return page(10, "B");
    });
    ASSERT_NO_FATAL_FAILURE(openWithRows(10));
    // Holds only the second page. The pull-down's begin 0 does not match and is answered at once,
    // so it overtakes the load more.
    held = 10;
    footer()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 2u; }));
    header()->beginRefreshing();
    ASSERT_TRUE(waitUntil([&] { return ids() == QStringList{"N0", "N1", "N2"}; }));
    held = -1;
    // The third answer is the released B page. Only after it has gone out do the checks below show
    // that the late rows were dropped and begin did not move.
    ASSERT_TRUE(waitForAnswers(kPath, 3));
    EXPECT_EQ(ids(), (QStringList{"N0", "N1", "N2"}));
    EXPECT_EQ(history->begin, 0);
}

} // namespace
