#include "ShotScreens.h"

#include "KitSampleVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/RegisterOneVC.h"
#include "orders/MainVC.h"
#include "session/LoginMainVC.h"
#include "ui/QTAlertViewUtil.h"

namespace vantro::shot {

namespace {

void showSampleMessageBox(ViewController &)
{
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("乘客已经上车了吗?确认后将开始行程,途中请注意安全,到达目的地后请点击到达目的地。"), {}, {});
}

} // namespace

const std::vector<ShotScreen> &shotScreens()
{
    // One line per screen: {name, make<Class>, Show::Push or Show::Present, an optional step once shown}.
    static const std::vector<ShotScreen> screens = {
        {QStringLiteral("MainVC"), {}, Show::Root, {}},
        {QStringLiteral("KitSampleVC"), make<KitSampleVC>, Show::Push, {}},
        {QStringLiteral("MessageBox"), make<KitSampleVC>, Show::Push, showSampleMessageBox},
        {QStringLiteral("LoginMainVC"), make<LoginMainVC>, Show::Present, {}},
        {QStringLiteral("RegisterOneVC"), make<RegisterOneVC>, Show::Push, {}},
        {QStringLiteral("ForgetPwdOneVC"), make<ForgetPwdOneVC>, Show::Push, {}},
    };
    return screens;
}

} // namespace vantro::shot
