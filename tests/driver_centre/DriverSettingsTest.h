#pragma once

#include "PickerPanelState.h"

#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetLineCell.h"
#include "driver_centre/DriverSetVC.h"
#include "home/HomeScreenTest.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/OMLoginInfo.h"
#include "ui/TextField.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace vantro::test {

// The driver settings opened from the home screen's right bar button, as the driver
// opens them, for a logged-in driver whose record the test shapes first; the
// settings' requests answered as a success unless a test scripts them.
class DriverSettings : public HomeScreen {
protected:
    void SetUp() override
    {
        HomeScreen::SetUp();
        service().reply("dri/upLine.shtml", sandbox::Reply::success());
        service().reply("usr/updateDriverInf.shtml", sandbox::Reply::success());
        // A picture that is not there: the banner empties once its reply has been handled.
        service().reply("sys/getAd.shtml", sandbox::Reply::json(R"({"success":true,"ad":"img/none.png"})"));
    }

    // The program launched, once the home screen has handled its banner's reply: the
    // reply's closing of the spinner closes no later overlay.
    void launch()
    {
        HomeScreen::launch();
        ASSERT_TRUE(waitUntil([this] { return home->ivAd()->image().isNull(); }));
    }

    // The record of a driver who set 4 seats, real-time bookings, 5 km and 郑州 to 洛阳.
    std::shared_ptr<OMLoginInfo> logInDriver()
    {
        auto user = logIn();
        user->area = QStringLiteral("郑州");
        user->car_no = QStringLiteral("豫A12345");
        user->seats = 4;
        user->recType = 0;
        user->radio = 5000;
        user->line = QStringLiteral("郑州-洛阳");
        return user;
    }

    // With bannerHandled, waits until the screen has handled its banner's reply, as
    // launch() does.
    void openSettings(bool bannerHandled = true)
    {
        tap(home->rightBarItem()->view());
        settle();
        if (bannerHandled) {
            ASSERT_TRUE(waitUntil([this] {
                auto shown = std::dynamic_pointer_cast<DriverSetVC>(top());
                return shown && shown->ivAd()->image().isNull();
            }));
        }
        screen = std::dynamic_pointer_cast<DriverSetVC>(top());
        ASSERT_TRUE(screen);
        layoutIfNeeded(screen->view());
    }

    // What a row shows at its right: the value, or the route's two sides.
    QString shown(int row)
    {
        if (row == 4)
            return screen->cellLine()->lbFrom()->text() + ">" + screen->cellLine()->lbValue()->text();
        return static_cast<DriverSetCell *>(screen->arrCells().at(row))->lbValue()->text();
    }

    void tapRow(int row)
    {
        layoutIfNeeded(screen->view());
        tap(screen->arrCells().at(row));
    }

    bool pickerUp() const { return PickerInputBinding::of(screen->tfInput())->isFirstResponder(); }

    // The picker has come to rest on the screen's bottom edge.
    bool pickerInPlace() const { return test::pickerInPlace(screen->tfInput()); }

    // The picker has slid away: nothing of it covers the rows.
    bool pickerGone() const { return test::pickerGone(screen->tfInput()); }

    // Opens the row's picker, turns its wheels to the rows and confirms.
    void pick(int row, int first, int second = -1)
    {
        tapRow(row);
        ASSERT_TRUE(waitUntil([this] { return pickerInPlace(); }));
        screen->pv()->selectRow(first, 0);
        if (second >= 0)
            screen->pv()->selectRow(second, 1);
        tap(screen->toolbar()->doneButton());
        ASSERT_TRUE(waitUntil([this] { return pickerGone(); }));
    }

    void save() { tap(screen->rightBarItem()->view()); }

    // The spinner has closed, whatever the overlay shows then.
    bool spinnerClosed() const { return ProgressOverlay::mode() != ProgressOverlay::Mode::Spinner; }

    std::shared_ptr<DriverSetVC> screen;
};

} // namespace vantro::test
