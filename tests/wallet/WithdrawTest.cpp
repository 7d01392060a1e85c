#include "WalletScreenTest.h"

#include "session/DriInfoModel.h"
#include "session/UserAction.h"
#include "support/FakeReachability.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "wallet/MyBagMainVC.h"
#include "wallet/WithdrawConfirmVC.h"
#include "wallet/WithdrawVC.h"

#include <QLabel>

#include <atomic>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

const QString kCash = QStringLiteral("usrFee/getCash.shtml");
using Fields = QList<QPair<QString, QString>>;

// The withdrawal above the wallet home, whose balance (the stand-in's 150.50) is in.
class Withdraw : public WalletScreenTest {
protected:
    void SetUp() override
    {
        WalletScreenTest::SetUp();
        home = push(std::make_shared<MyBagMainVC>());
        // The click must wait for the balance: without stored driver information even a small
        // amount is turned down as exceeding the balance.
        ASSERT_TRUE(waitUntil([&] { return home->lbAccountAmount()->text() == "账户余额:150.50元"; }));
        QTest::mouseClick(home->btnWithdraw(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return bool(topAs<WithdrawVC>()) && !nav->isInTransition(); }));
        screen = topAs<WithdrawVC>();
    }

    void ask(const QString &amount)
    {
        // Removes the previous message, since several attempts expect the same text and an old
        // overlay would satisfy the wait.
        ProgressOverlay::dismiss();
        screen->tfOther()->setText(amount);
        QTest::mouseClick(screen->btnCharge(), Qt::LeftButton);
    }

    std::vector<RecordedRequest> sent() const { return service().requestsTo(kCash); }

    std::shared_ptr<MyBagMainVC> home;
    std::shared_ptr<WithdrawVC> screen;
};

TEST_F(Withdraw, AmountsAreCheckedInOrderBeforeAnythingIsSent)
{
    EXPECT_EQ(screen->title(), "提现");
    // Zero, negative and unreadable amounts are rejected first, then the limit, then the balance.
    // 201 exceeds both the limit and the 150.50 available, yet reports the limit, which proves
    // that order; 151 passes the limit and fails on the balance.
    struct Case { const char *typed; const char *message; } cases[] = {
        {"", "请输入大于0的金额"},
        {"0", "请输入大于0的金额"},
        {"abc", "请输入大于0的金额"},
        {"-5", "请输入大于0的金额"},
        {"201", "请输入小于200的金额"},
        {"99999999999", "请输入小于200的金额"},   // held to the 32-bit limit
        {"151", "可提现余额不足"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ask(c.typed);
        EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, c.message));
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(Withdraw, AnAcceptedWithdrawalLowersTheStandInsBalanceAndSaysSo)
{
    ask("150.9");   // read as 150
    ASSERT_TRUE(waitUntil([&] { return bool(topAs<WithdrawConfirmVC>()) && !nav->isInTransition(); }));
    ASSERT_EQ(sent().size(), 1u);
    // The fraction is dropped before sending, and the list comparison also fixes the order of the
    // fields and rules out extra ones.
    EXPECT_EQ(sent()[0].form, (Fields{{"amount", "150"}, {"token", token}}));
    // 15050 fen less 150 yuan, which is 15000 fen, leaves 50.
    EXPECT_EQ(wallets().balanceFen(QString::fromLatin1(sandbox::Wallets::sampleMobile)), 50);
    auto done = topAs<WithdrawConfirmVC>();
    EXPECT_EQ(done->withdrawValue, 150.0f);
    EXPECT_EQ(done->view()->findChild<QLabel *>("lbMessage")->text(), "提现申请已提交");

    // Back keeps the amount typed; done leaves the wallet for the first screen.
    nav->popViewControllerAnimated(false);
    ASSERT_EQ(topAs<WithdrawVC>(), screen);
    EXPECT_EQ(screen->tfOther()->text(), "150.9");
    // The stored balance is read again only by the home: the stand-in refuses this one.
    ask("150");
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "余额不足"));
    // The local pointer kept the confirmation alive after it was popped, so the same screen can be
    // pushed again.
    nav->pushViewController(done, false);
    QTest::mouseClick(done->btnDone(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return nav->viewControllers().size() == 1u && !nav->isInTransition(); }));
}

TEST_F(Withdraw, ARefusalShowsTheServicesWordAndAFailureTheRequestPaths)
{
    service().reply(kCash, Reply::json(R"({"success":false,"msg":"今日提现次数已满"})"));
    ask("100");
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "今日提现次数已满"));
    EXPECT_EQ(topAs<WithdrawVC>(), screen);
    EXPECT_EQ(screen->tfOther()->text(), "100");

    service().reply(kCash, Reply::json("{}", 500));
    ask("100");
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "服务器异常,请重试"));
    // The 500 reply is still set up, so the different message shows that the request ended before
    // reaching the service.
    reachability().setReachable(false);
    ask("100");
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, "当前网络不可用"));
}

TEST_F(Withdraw, ADoubleTapSendsOneRequest)
{
    // Holding the reply keeps the first request in flight, so that the second tap falls within it
    // and not after it.
    std::atomic<bool> hold{true};
    service().handle(kCash, [&](const RecordedRequest &) {
        while (hold && service().sleepUnlessStopping(std::chrono::milliseconds(5))) {
        }
        return Reply::success();
    });
    screen->tfOther()->setText("50");
    QTest::mouseClick(screen->btnCharge(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1u; }));
    QTest::mouseClick(screen->btnCharge(), Qt::LeftButton);
    hold = false;
    ASSERT_TRUE(waitUntil([&] { return bool(topAs<WithdrawConfirmVC>()) && !nav->isInTransition(); }));
    ASSERT_TRUE(waitForAnswers(kCash, 1));
    // Gives a second request, which should not exist, time to arrive before the count.
    spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(sent().size(), 1u);
    // Root, home, withdrawal and one confirmation; a second accepted request would have pushed a
    // fifth.
    EXPECT_EQ(nav->viewControllers().size(), 4u);
}

} // namespace
