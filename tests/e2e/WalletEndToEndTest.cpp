#include "StandInProgramTest.h"

#include "driver_centre/MenuVC.h"
#include "orders/MainVC.h"
#include "platform/linux/LinuxAlipayClient.h"
#include "platform/linux/LinuxWechatClient.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "sandbox/BookingService.h"
#include "sandbox/PayApp.h"
#include "sandbox/PayCommand.h"
#include "support/ManualClock.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "wallet/AlipayUtil.h"
#include "wallet/ChargeCell.h"
#include "wallet/ChargeConfirmVC.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/ChargeVC.h"
#include "wallet/MyBagMainVC.h"
#include "wallet/WechatPayutil.h"

#include <QLabel>

#include <sstream>

using namespace vantro;
using namespace vantro::test;

namespace {

// The program with this machine's payment clients against the stand-in's sample
// service, accounts and payment apps, every step a tap from the personal centre on.
class WalletEndToEnd : public StandInProgramTest {
protected:
    static constexpr const char *kMobile = "13800138000";

    void SetUp() override
    {
        StandInProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] {
            bookings.install(standIn);
            payApps.mount(standIn);
            // The link between paying and crediting: the listener hands each paid order to the
            // wallets of the same sample service that balanceFen() reads.
            payApps.setPaidListener([this](const QString &app, const sandbox::RecordedRequest &order) {
                sample.drivers().wallets().paid(app, order);
            });
            sample.drivers().wallets().setWechatAppId(AppSettings::current().WechatAppId);
        }));
        installProgramServices();
        installPushClient();
        Platform::get().alipay = linuxAlipay;
        Platform::get().wechat = linuxWechat;
        WechatPayutil::registerAtLoad();
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    void TearDown() override
    {
        AlipayUtil::sharedUtil().reset();
        WechatPayutil::sharedUtil().reset();
        closeApp();
        Platform::get().alipay.reset();
        Platform::get().wechat.reset();
        linuxAlipay.reset();
        linuxWechat.reset();
        StandInProgramTest::TearDown();
    }

    // Read directly from the service, in hundredths of a yuan: 20050 is 200.50 yuan, whatever the
    // wallet label shows at that moment.
    qint64 balanceFen() const { return sample.drivers().wallets().balanceFen(QString::fromLatin1(kMobile)); }
    void command(const char *app, const char *outcome)
    {
        std::ostringstream out, err;
        ASSERT_EQ(sandbox::PayCommand::run({"pay", app, outcome}, "127.0.0.1", standIn.port(), out, err), 0) << err.str();
    }
    bool overlayShows(ProgressOverlay::Mode mode, const QString &text)
    {
        return waitUntil([&] { return ProgressOverlay::mode() == mode && ProgressOverlay::text() == text; });
    }

    // From the wallet: 50 yuan through the channel row given; waits for the outcome's text.
    std::shared_ptr<ChargeConfirmVC> payFifty(const std::shared_ptr<MyBagMainVC> &wallet, int channelRow,
                                              ProgressOverlay::Mode mode, const QString &text)
    {
        // Clears the previous outcome first; otherwise two failures in a row with the same text
        // would let the second wait succeed at once.
        ProgressOverlay::dismiss();
        tap(wallet->btnCharge());
        auto amount = waitForTop<ChargeVC>();
        EXPECT_TRUE(amount);
        // The function returns a value, so ASSERT macros can't be used here; a null result tells
        // the caller that a screen never came.
        if (!amount)
            return nullptr;
        tap(amount->tile(50));
        tap(amount->btnCharge());
        auto confirm = waitForTop<ChargeConfirmVC>();
        EXPECT_TRUE(confirm);
        if (!confirm)
            return nullptr;
        layoutIfNeeded(confirm->view());
        // Row 0 gets no tap and relies on the confirmation screen opening with that channel
        // selected.
        if (channelRow == 1)
            tap(confirm->tableView()->cellForRowAtIndexPath({1, 1}));
        tap(confirm->btnCharge());
        // A missing outcome is recorded as a failure, but the screen is still returned, so a
        // non-null result only proves that the confirmation was reached.
        EXPECT_TRUE(overlayShows(mode, text));
        return confirm;
    }

    // Built from the base fixture's services, which are constructed before this member and
    // destroyed after it.
    sandbox::BookingService bookings{sample, pushService};
    sandbox::PayApp payApps;
    std::shared_ptr<LinuxAlipayClient> linuxAlipay = std::make_shared<LinuxAlipayClient>();
    std::shared_ptr<LinuxWechatClient> linuxWechat = std::make_shared<LinuxWechatClient>();
};

TEST_F(WalletEndToEnd, EachChannelPaidCancelledAndFailedFromThePersonalCentre)
{
    const auto mainVC = std::dynamic_pointer_cast<MainVC>(delegate->ncRoot()->viewControllers().front());
    ASSERT_TRUE(mainVC);
    tap(mainVC->leftBarItem()->view());
    ASSERT_NO_FATAL_FAILURE(logIn(QString::fromLatin1(kMobile), QStringLiteral("123456")));
    auto menu = waitForTop<MenuVC>();
    ASSERT_TRUE(menu);

    tap(menu->btnSystemSetting());
    auto wallet = waitForTop<MyBagMainVC>();
    ASSERT_TRUE(wallet);
    ASSERT_TRUE(waitUntil([&] { return wallet->lbAccountAmount()->text() == "账户余额:150.50元"; }));

    // WeChat Pay: paid, then back on the amount screen one second later.
    auto confirm = payFifty(wallet, 0, ProgressOverlay::Mode::Success, "支付成功");
    ASSERT_TRUE(confirm);
    // 150.50 yuan plus the 50 just paid: 15050 + 5000 = 20050.
    EXPECT_EQ(balanceFen(), 20050);
    // The test turns the clock by hand, so the confirmation screen leaves only after this step.
    clock().advance(1000);
    ASSERT_TRUE(waitForTop<ChargeVC>());
    tapBack();
    ASSERT_EQ(top(), wallet);
    ASSERT_TRUE(waitUntil([&] { return wallet->lbAccountAmount()->text() == "账户余额:200.50元"; }));

    // Cancelled and failed: the first text, nothing paid.
    for (const char *outcome : {"cancel", "fail"}) {
        SCOPED_TRACE(outcome);
        command("wechat", outcome);
        ASSERT_TRUE(payFifty(wallet, 0, ProgressOverlay::Mode::Error, "支付失败"));
        EXPECT_EQ(balanceFen(), 20050);
        // An unpaid attempt stays on the confirmation screen, so it takes two steps back to the
        // wallet; after a success the program has already taken the first.
        tapBack();
        tapBack();
    }

    // Alipay: cancelled and failed with the app's memo, then paid.
    command("alipay", "cancel");
    ASSERT_TRUE(payFifty(wallet, 1, ProgressOverlay::Mode::Error, "用户中途取消"));
    tapBack();
    tapBack();
    command("alipay", "fail");
    ASSERT_TRUE(payFifty(wallet, 1, ProgressOverlay::Mode::Error, "订单支付失败"));
    tapBack();
    tapBack();
    EXPECT_EQ(balanceFen(), 20050);
    // Replaces the "fail" set for the attempts before.
    command("alipay", "pay");
    // Keeping this pointer lets the order data be read from the screen after it has left the
    // stack.
    confirm = payFifty(wallet, 1, ProgressOverlay::Mode::Success, "支付成功");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(balanceFen(), 25050);

    // The same return URL opened again changes nothing.
    ProgressOverlay::dismiss();
    const QString returned = QString::fromUtf8(sandbox::PayApp::alipayReturn(kAppUrlScheme, {}));
    EXPECT_TRUE(appState->openUrl(returned, QStringLiteral("com.alipay.iphoneclient")));
    // Nothing is expected to happen, so there is no condition to wait for; the short spin gives a
    // late reaction time to show up.
    spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    EXPECT_EQ(balanceFen(), 25050);
    clock().advance(1000);
    ASSERT_TRUE(waitForTop<ChargeVC>());
    tapBack();
    ASSERT_TRUE(waitUntil([&] { return wallet->lbAccountAmount()->text() == "账户余额:250.50元"; }));

    // The new top-up first in the history.
    const QString data = confirm->testAlipay;
    tap(wallet->btnChargeHist());
    auto history = waitForTop<ChargeHistoryVC>();
    ASSERT_TRUE(history);
    ASSERT_TRUE(waitUntil([&] { return history->ds.size() == 10; }));
    // Both successful top-ups were 50 yuan, so the amount can't tell them apart; finding the
    // entry's number in the Alipay order data does.
    EXPECT_TRUE(data.contains(history->ds.first()->sourceId)) << data.toStdString();
    layoutIfNeeded(history->view());
    // The cast is unchecked: the assertion below catches a missing cell, not one of another type.
    auto *card = static_cast<ChargeCell *>(history->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->lbAmount()->text(), "¥50.00");
    EXPECT_EQ(card->lbOrderNo()->text(), "订单编号:" + history->ds.first()->sourceId);
}

} // namespace
