#include "DriverCentreShots.h"

#include "SampleStandIn.h"
#include "ShotWait.h"
#include "driver_centre/DriverSetVC.h"
#include "driver_centre/DriverSetView.h"
#include "orders/MainVC.h"
#include "platform/AppSettings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"

namespace vantro::shot {

namespace {

// The stand-in service in this process, for the banner and its picture.
void serveService()
{
    const sandbox::StandIn &standIn = SampleStandIn::running().standIn;
    if (standIn.isRunning()) {
        AppSettings::current().ServerBaseURL = standIn.serviceUrl();
        AppSettings::current().ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
    }
}

} // namespace

std::shared_ptr<ViewController> makeDriverSettings()
{
    serveService();
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-SHOT");
    driver->status = 1;
    driver->driver_name = QStringLiteral("王师傅");
    driver->area = QStringLiteral("郑州");
    driver->car_no = QStringLiteral("豫A12345");
    driver->seats = 4;
    driver->recType = 0;
    driver->radio = 6000;
    driver->line = QStringLiteral("郑州-洛阳");
    UserAction::instance().setUserLoginInfo(driver);
    return std::make_shared<DriverSetVC>();
}

void waitForBanner(ViewController &screen)
{
    auto &settings = static_cast<DriverSetVC &>(screen);
    waitFor([&] { return !settings.ivAd()->image().isNull() && settings.ivAd()->height() != 225; });
    waitFor([] { return !ProgressOverlay::isShowing(); }, 2000);
}

void showRoutePicker(ViewController &screen)
{
    waitForBanner(screen);
    auto &settings = static_cast<DriverSetVC &>(screen);
    settings.didSelectRowAtIndexPath(settings.tableView(), TableIndexPath{0, 4});
    const PickerInputPanel *panel = PickerInputBinding::of(settings.tfInput())->panel();
    waitFor([panel] {
        return panel->isVisible() && panel->geometry().bottom() == panel->parentWidget()->height() - 1;
    });
}

void showTimeSetPanel(ViewController &home)
{
    waitFor([] { return false; }, 500);   // the launch's own requests fail here
    ProgressOverlay::dismiss();
    DriverSetView *panel = static_cast<MainVC &>(home).timeSetView();
    panel->show();
    panel->raise();
}

} // namespace vantro::shot
