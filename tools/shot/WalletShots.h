#pragma once

#include <memory>

namespace vantro {
class ViewController;
}

namespace vantro::shot {

// The wallet's screens for the sample driver, logged in with a session of a stand-in
// service in this process, which holds his account.
std::shared_ptr<ViewController> makeWallet();
std::shared_ptr<ViewController> makeCharge();
std::shared_ptr<ViewController> makeChargeConfirm();
std::shared_ptr<ViewController> makeWithdraw();
std::shared_ptr<ViewController> makeWithdrawConfirm();
std::shared_ptr<ViewController> makeChargeHistory();

// Once shown: the balance in; tile 50 lit; Alipay ticked; 100 typed; the first page in.
void waitForBalance(ViewController &screen);
void chooseTile50(ViewController &screen);
void tickAlipay(ViewController &screen);
void typeWithdrawal(ViewController &screen);
void waitForTopUps(ViewController &screen);

} // namespace vantro::shot
