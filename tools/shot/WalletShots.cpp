/*
 * Makes the wallet screens against a service running in this process and brings them to the state
 * wanted on display. Each maker logs the sample driver in first and only then constructs its
 * screen. The other functions take a screen already shown and cast it unchecked, so each must be
 * paired with the maker of its own type.
 */
#include "WalletShots.h"

#include "SampleStandIn.h"
#include "ShotWait.h"
#include "platform/AppSettings.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"
#include "wallet/ChargeConfirmVC.h"
#include "wallet/ChargeHistoryVC.h"
#include "wallet/ChargeVC.h"
#include "wallet/MyBagMainVC.h"
#include "wallet/WithdrawConfirmVC.h"
#include "wallet/WithdrawVC.h"

#include <QLabel>

namespace vantro::shot {

namespace {

// The stand-in service in this process and the sample driver logged in to it.
void logInToTheStandIn()
{
    SampleStandIn &service = SampleStandIn::running();
    AppSettings::current().ServerBaseURL = service.standIn.serviceUrl();
    auto driver = std::make_shared<OMLoginInfo>();
    // The token and the mobile below come from the same sample number, so session and driver
    // agree.
    driver->token = service.sample.drivers().openSession(QString::fromLatin1(sandbox::Wallets::sampleMobile));
    driver->mobile = QString::fromLatin1(sandbox::Wallets::sampleMobile);
    driver->driver_name = QStringLiteral("王师傅");
    driver->car_no = QStringLiteral("豫A12345");
    driver->status = 1;
    UserAction::instance().setUserLoginInfo(driver);
}

template <class Screen>
std::shared_ptr<ViewController> loggedIn()
{
    logInToTheStandIn();
    return std::make_shared<Screen>();
}

} // namespace

std::shared_ptr<ViewController> makeWallet() { return loggedIn<MyBagMainVC>(); }
std::shared_ptr<ViewController> makeCharge() { return loggedIn<ChargeVC>(); }
std::shared_ptr<ViewController> makeWithdraw() { return loggedIn<WithdrawVC>(); }
std::shared_ptr<ViewController> makeWithdrawConfirm() { return loggedIn<WithdrawConfirmVC>(); }
std::shared_ptr<ViewController> makeChargeHistory() { return loggedIn<ChargeHistoryVC>(); }

std::shared_ptr<ViewController> makeChargeConfirm()
{
    // loggedIn() returns the base type, which would hide setChargeSum(), so the steps are spelt
    // out here.
    logInToTheStandIn();
    auto confirm = std::make_shared<ChargeConfirmVC>();
    confirm->setChargeSum(50);
    return confirm;
}

void waitForBalance(ViewController &screen)
{
    auto &home = static_cast<MyBagMainVC &>(screen);
    // The label's zero text counts as not loaded yet: a balance of really 0.00 would wait the full
    // 10 seconds, then carry on.
    waitFor([&] { return home.lbAccountAmount()->text() != QStringLiteral("账户余额:0.00元"); });
}

void chooseTile50(ViewController &screen)
{
    static_cast<ChargeVC &>(screen).tileTapped(50);
}

void tickAlipay(ViewController &screen)
{
    auto &confirm = static_cast<ChargeConfirmVC &>(screen);
    confirm.currSelectedIndex = 1;
    // Reloaded after the index is set, so that rows built now see the new choice.
    confirm.tableView()->reloadData();
}

void typeWithdrawal(ViewController &screen)
{
    static_cast<WithdrawVC &>(screen).tfOther()->setText(QStringLiteral("100"));
}

void waitForTopUps(ViewController &screen)
{
    auto &history = static_cast<ChargeHistoryVC &>(screen);
    // With fewer than 10 entries, say 7, this runs to its 10 second limit and goes on without an
    // error.
    waitFor([&] { return history.ds.size() >= 10; });
    // Rows may be in while the overlay still shows; this allows up to 2 seconds more for it to go.
    waitFor([] { return !ProgressOverlay::isShowing(); }, 2000);
}

} // namespace vantro::shot
