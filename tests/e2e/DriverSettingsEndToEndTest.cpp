/*
 * Changes the sample driver's settings by taps and checks them three times: in the service's
 * record, on a reopened screen and after a new login. The helpers split the work: openSettings
 * gets to the screen, pick works one row's picker, shown reads a row, and stored reads the record
 * on the service. The route is sent as soon as its picker is confirmed, while seats, order type
 * and range wait for the save button. The later checks rely on the values that the earlier steps
 * saved, so the order of the steps matters.
 */
#include "StandInProgramTest.h"

#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetLineCell.h"
#include "driver_centre/DriverSetVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "sandbox/BookingService.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vantro;
using namespace vantro::test;

namespace {

// The sample driver sets his route, seats and range against the stand-in's sample
// service and dispatch, every step a tap in the launched program.
class DriverSettingsEndToEnd : public StandInProgramTest {
protected:
    void SetUp() override
    {
        StandInProgramTest::SetUp();
        // The booking service is installed by the callback of startStandIn, so its answers are in
        // place before the program launches.
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] { bookings.install(standIn); }));
        AppSettings::current().ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        installProgramServices();
        installPushClient();
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    // The home screen's settings button, with the login first when nobody is logged in.
    std::shared_ptr<DriverSetVC> openSettings(bool logInFirst)
    {
        tap(delegate->ncRoot()->viewControllers().front()->rightBarItem()->view());
        if (logInFirst) {
            // This function returns a value, so it cannot use the ASSERT macros. It looks for a
            // fatal failure after logIn and returns null, which the test then asserts on.
            logIn(QStringLiteral("13800138000"), QStringLiteral("123456"));
            if (HasFatalFailure())
                return nullptr;
        }
        EXPECT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<DriverSetVC>(top()) && settled(); }));
        auto screen = std::dynamic_pointer_cast<DriverSetVC>(top());
        // Lays the rows out now, so that the positions used for the taps are final.
        if (screen)
            layoutIfNeeded(screen->view());
        return screen;
    }

    static QString shown(DriverSetVC &screen, int row)
    {
        // Row 4 is the route and has two labels, joined here as from>to; the other rows asked for
        // have one value label. Row 0, the vetting status, is read from its own cell by the test.
        if (row == 4)
            return screen.cellLine()->lbFrom()->text() + ">" + screen.cellLine()->lbValue()->text();
        return static_cast<DriverSetCell *>(screen.arrCells().at(row))->lbValue()->text();
    }

    // Opens a row's picker, taps its rows (column, row) and its confirm button.
    void pick(DriverSetVC &screen, int row, std::initializer_list<std::pair<int, int>> taps)
    {
        PickerInputBinding *input = PickerInputBinding::of(screen.tfInput());
        tap(screen.arrCells().at(row));
        // Waits until the panel has slid fully in. QRect::bottom is top + height - 1, so a panel
        // 200 high at y 400 in a parent 600 high ends at 599, which is 600 - 1. A tap during the
        // slide would hit the wrong row.
        ASSERT_TRUE(waitUntil([&] {
            const PickerInputPanel *panel = input->panel();
            return input->isFirstResponder() && panel->isVisible()
                   && panel->geometry().bottom() == panel->parentWidget()->height() - 1;
        }));
        for (const auto &[column, wheelRow] : taps) {
            PickerView *picker = screen.pv();
            // The row's rectangle is asked for anew at each tap, as the wheel moves when a row is
            // chosen. The wait below lets one column arrive before the next is tapped.
            QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {},
                              picker->mapTo(window(), picker->rectForRow(wheelRow, column).center()));
            ASSERT_TRUE(waitUntil([&] { return picker->selectedRowInComponent(column) == wheelRow; }));
        }
        tap(screen.toolbar()->doneButton());
        ASSERT_TRUE(waitUntil([&] { return !input->isFirstResponder() && !input->panel()->isVisible(); }));
    }

    QJsonObject stored() const { return sample.driverRecord(QStringLiteral("13800138000")); }

    sandbox::BookingService bookings{sample, pushService};
};

TEST_F(DriverSettingsEndToEnd, TheDriversSettingsAreKeptByTheServiceAcrossOpeningsAndLogins)
{
    std::shared_ptr<DriverSetVC> screen = openSettings(true);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cellAuthStatus()->lbTitle()->text(), "您已经通过认证");
    EXPECT_EQ(shown(*screen, 1), "4");
    EXPECT_EQ(shown(*screen, 2), "实时单");
    EXPECT_EQ(shown(*screen, 3), "5");
    EXPECT_EQ(shown(*screen, 4), "郑州>洛阳");
    // The banner is the stand-in's picture.
    ASSERT_TRUE(waitUntil([&] { return !screen->ivAd()->image().isNull(); }));

    // The route goes at once: 郑州 to 商丘.
    ASSERT_NO_FATAL_FAILURE(pick(*screen, 4, {{1, 2}}));
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Success; }));
    EXPECT_EQ(ProgressOverlay::text(), "路线更新成功");
    EXPECT_EQ(stored().value("line").toString(), "郑州-商丘");

    // 3 seats, reservations, 2 km; kept only when saved.
    ASSERT_NO_FATAL_FAILURE(pick(*screen, 1, {{0, 2}}));
    ASSERT_NO_FATAL_FAILURE(pick(*screen, 2, {{0, 1}}));
    ASSERT_NO_FATAL_FAILURE(pick(*screen, 3, {{0, 1}}));
    // The service still has 4 seats although 3 are chosen on the screen, so confirming a picker
    // has sent nothing yet.
    EXPECT_EQ(stored().value("seats").toInt(), 4);
    tap(screen->rightBarItem()->view());
    ASSERT_TRUE(waitUntil([] { return QTAlertViewUtil::instance().isShowing(); }));
    EXPECT_EQ(QTAlertViewUtil::instance().alertView()->lbMessage()->text(), "资料更新成功");
    EXPECT_EQ(stored().value("seats").toInt(), 3);
    EXPECT_EQ(stored().value("recType").toInt(), 1);
    EXPECT_EQ(stored().value("radio").toInt(), 2000);
    EXPECT_EQ(stored().value("driver_name").toString(), "王师傅") << "the profile stays as it was";
    tap(QTAlertViewUtil::instance().alertView()->btnDone());
    ASSERT_TRUE(waitUntil([&] { return delegate->ncRoot()->viewControllers().size() == 1 && settled(); }));
    // Lets go of the closed screen, so the test does not keep it alive while the next one opens.
    screen.reset();

    screen = openSettings(false);
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown(*screen, 1), "3");
    EXPECT_EQ(shown(*screen, 2), "预约单");
    EXPECT_EQ(shown(*screen, 3), "2");
    EXPECT_EQ(shown(*screen, 4), "郑州>商丘");

    // Logout, then a new login: the service's values again.
    const int sent = standIn.requestCount();
    tap(screen->btnLogout());
    ASSERT_TRUE(waitUntil([&] { return delegate->ncRoot()->viewControllers().size() == 1 && settled(); }));
    EXPECT_FALSE(UserAction::isLogin());
    EXPECT_EQ(standIn.requestCount(), sent) << "the logout asks nothing of the service";
    screen.reset();

    screen = openSettings(true);
    ASSERT_TRUE(screen);
    // These values were set before the logout, so finding them after a fresh login shows that they
    // belong to the driver's record.
    EXPECT_EQ(shown(*screen, 1), "3");
    EXPECT_EQ(shown(*screen, 2), "预约单");
    EXPECT_EQ(shown(*screen, 3), "2");
    EXPECT_EQ(shown(*screen, 4), "郑州>商丘");
}

} // namespace
