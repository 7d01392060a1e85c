/*
 * Follows the balance from the getDriInfo reply to two places: the label on the wallet's home and
 * the stored driver information that the withdrawal screen checks against. Each appearance of the
 * home reads it again, so requests are counted as well as texts. The cases settle what label and
 * store hold when replies overtake each other, are refused or are never asked for. Requests are
 * asynchronous, so checks first wait for a text or for an answer.
 */
#include "WalletScreenTest.h"

#include "orders/OrderHistoryVC.h"
#include "session/DriInfoModel.h"
#include "session/UserAction.h"
#include "support/FakeReachability.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/ChargeVC.h"
#include "wallet/MyBagMainVC.h"
#include "wallet/WithdrawVC.h"

#include <QLabel>

#include <atomic>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kInfo = QStringLiteral("dri/getDriInfo.shtml");

// The total is inserted as raw JSON, so the caller picks its type: 12.3 becomes a number, while
// "\"88.8\"" with its quotes becomes a string.
Reply info(const QString &totalJson)
{
    return Reply::json(QStringLiteral(R"({"success":true,"total":%1,"tx":0})").arg(totalJson).toUtf8());
}

class WalletHome : public WalletScreenTest {
protected:
    std::shared_ptr<MyBagMainVC> open()
    {
        home = push(std::make_shared<MyBagMainVC>());
        return home;
    }
    QString balanceText() const { return home->lbAccountAmount()->text(); }
    int infoRequests() const { return int(service().requestsTo(kInfo).size()); }

    std::shared_ptr<MyBagMainVC> home;
};

TEST_F(WalletHome, ShowsTheStandInsBalanceOnceItArrives)
{
    open();
    EXPECT_EQ(home->title(), "我的钱包");
    EXPECT_EQ(balanceText(), "账户余额:0.00元");
    ASSERT_TRUE(waitUntil([&] { return balanceText() == "账户余额:150.50元"; }));
    const auto sent = service().requestsTo(kInfo);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("token"), token);
    ASSERT_TRUE(UserAction::instance().driverInfo());
    // Amounts are stored as whole fen, 100 to the yuan: 150.50 becomes 15050.
    EXPECT_EQ(UserAction::instance().driverInfo()->totalFen(), 15050);
}

TEST_F(WalletHome, TheBalanceIsShownExactlyToTheFen)
{
    // At 131072 a float's neighbouring values lie 1/64 apart, so 131072.01 would become
    // 131072.015625 and print as .02. That row therefore fails if the amount passes through a
    // float anywhere.
    struct Case { const char *total; const char *shown; } cases[] = {
        {"12.3", "账户余额:12.30元"},
        {"1234567.89", "账户余额:1234567.89元"},
        {"131072.01", "账户余额:131072.01元"},     // a float shows 131072.02
        {"\"88.8\"", "账户余额:88.80元"},            // as text
        {"0", "账户余额:0.00元"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.total);
        // The reply has to be in place before open(), because appearing already sends the request.
        service().reply(kInfo, info(QString::fromLatin1(c.total)));
        open();
        ASSERT_TRUE(waitUntil([&] { return balanceText() == c.shown; }));
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(WalletHome, EachButtonOpensItsScreenOnceAndComingBackReadsTheBalanceAgain)
{
    // A screen is recognised by casting the top controller; any other type gives null and keeps
    // the wait going.
    struct Case {
        const char *button;
        std::function<bool(const std::shared_ptr<ViewController> &)> is;
    } cases[] = {
        {"btnCharge", [](const auto &vc) { return bool(std::dynamic_pointer_cast<ChargeVC>(vc)); }},
        {"btnWithdraw", [](const auto &vc) { return bool(std::dynamic_pointer_cast<WithdrawVC>(vc)); }},
        {"btnOrders", [](const auto &vc) { return bool(std::dynamic_pointer_cast<OrderHistoryVC>(vc)); }},
        {"btnChargeHist", [](const auto &vc) { return bool(std::dynamic_pointer_cast<ChargeHistoryVC>(vc)); }},
    };
    open();
    ASSERT_TRUE(waitForAnswers(kInfo, 1));
    // Running total of balance reads: one for opening, then one for each return to the home, so 5
    // after the four buttons.
    int requests = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        auto *button = home->view()->findChild<Button *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        // A double tap opens one screen.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return c.is(nav->topViewController()) && !nav->isInTransition(); }));
        // The root, the home and one opened screen; a second push from the double tap would make
        // four.
        EXPECT_EQ(nav->viewControllers().size(), 3u);
        nav->popViewControllerAnimated(false);
        ++requests;
        ASSERT_TRUE(waitForAnswers(kInfo, requests));
        EXPECT_EQ(infoRequests(), requests);
    }
}

TEST_F(WalletHome, OnlyTheLatestOfOverlappingRepliesIsShownAndStored)
{
    // The handler blocks on holdFirst while the test goes on processing events, so the two run on
    // different threads and share these values through atomics.
    std::atomic<int> arrived{0};
    std::atomic<bool> holdFirst{true};
    service().handle(kInfo, [&](const RecordedRequest &) {
        const int n = ++arrived;
        if (n == 1) {
            // holdFirst is not the only way out: the loop also ends once sleepUnlessStopping
            // returns false.
            while (holdFirst && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
            }
            return info("10");
        }
        return info("20");
    });
    open();
    // The second read may start only after the first has arrived; otherwise the handler could
    // number them the wrong way round and hold the newer one.
    ASSERT_TRUE(waitUntil([&] { return arrived == 1; }));
    home->updateChucheState();   // as a second appearance would
    ASSERT_TRUE(waitUntil([&] { return balanceText() == "账户余额:20.00元"; }));
    holdFirst = false;
    // The older reply, 10, must have been answered before the checks, or they would pass merely
    // because it was still on its way.
    ASSERT_TRUE(waitForAnswers(kInfo, 2));
    EXPECT_EQ(balanceText(), "账户余额:20.00元");
    EXPECT_EQ(UserAction::instance().driverInfo()->totalFen(), 2000);
}

TEST_F(WalletHome, WithoutANetworkNothingChanges)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return balanceText() == "账户余额:150.50元"; }));
    const auto stored = UserAction::instance().driverInfo();
    reachability().setReachable(false);
    home->updateChucheState();
    // There is no event to wait for when nothing should happen, so the loop spins for a fixed 20
    // ms to let a stray request or overlay appear.
    spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(balanceText(), "账户余额:150.50元");
    EXPECT_EQ(UserAction::instance().driverInfo(), stored);
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    EXPECT_EQ(infoRequests(), 1);
}

TEST_F(WalletHome, ARefusalKeepsTheLabelYetTheWithdrawalThenSeesNothing)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return balanceText() == "账户余额:150.50元"; }));
    // The refusal carries a total as well; 99 must not reach the label.
    service().reply(kInfo, Reply::json(R"({"success":false,"msg":"系统繁忙","total":99})"));
    home->updateChucheState();
    ASSERT_TRUE(waitForAnswers(kInfo, 2));
    EXPECT_EQ(balanceText(), "账户余额:150.50元");
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);

    QTest::mouseClick(home->btnWithdraw(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bool(topAs<WithdrawVC>()); }));
    auto withdraw = topAs<WithdrawVC>();
    // One yuan is well within the 150.50 still on the label. The message about an insufficient
    // balance shows that the withdrawal goes by the stored information, which the refusal left
    // without a usable amount.
    withdraw->tfOther()->setText("1");
    QTest::mouseClick(withdraw->btnCharge(), Qt::LeftButton);
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "可提现余额不足"));
    EXPECT_TRUE(service().requestsTo("usrFee/getCash.shtml").empty());
}

} // namespace
