#include "driver_centre/DriverSettingsTest.h"

#include "driver_centre/DriverSetHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Images.h"
#include "session/NoteNames.h"
#include "support/FakeReachability.h"
#include "support/FilledPng.h"

#include <atomic>

namespace vantro::test {
namespace {

using sandbox::RecordedRequest;
using sandbox::Reply;

constexpr char kSettingsPath[] = "usr/updateDriverInf.shtml";
constexpr char kLinePath[] = "dri/upLine.shtml";

// The body of the settings request for 王师傅 of 郑州, 豫A12345.
QByteArray settingsBody(const char *radio, const char *recType, const char *seats)
{
    return QByteArray("area=%E9%83%91%E5%B7%9E&driName=%E7%8E%8B%E5%B8%88%E5%82%85&ln=%E8%B1%ABA12345&radio=") +
           radio + "&recType=" + recType + "&seats=" + seats + "&token=T-SESSION";
}

TEST_F(DriverSettings, TheRowsShowTheRecordsValues)
{
    struct Case {
        qint64 seats, recType, radio;
        QString line;
        QString seatsShown, typeShown, rangeShown, lineShown;
    } cases[] = {
        {6, 0, 6000, "郑州-洛阳", "自动", "实时单", "自动", "郑州>洛阳"},
        {0, 1, 6500, "郑州", "0", "预约单", "自动", ">"},
        {4, 2, 6999, "郑州-开封-洛阳", "4", "预约单", "自动", ">"},
        {5, 0, 7000, "", "5", "实时单", "7", ">"},
        {1, 0, 5500, "郑州-", "1", "实时单", "5", "郑州>"},
        {2, 0, 999, "-洛阳", "2", "实时单", "0", ">洛阳"},
    };
    launch();
    auto user = logInDriver();
    openSettings();
    EXPECT_EQ(screen->view()->objectName(), "DriverSetVC");
    EXPECT_EQ(screen->title(), "司机设置");
    const QStringList titles = {"座位数", "接单类型", "接单范围(公里)"};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(static_cast<DriverSetCell *>(screen->arrCells().at(row))->lbTitle()->text(), titles.at(row - 1));
    EXPECT_EQ(screen->cellLine()->lbTitle()->text(), "行驶路线");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " " + std::to_string(c.radio));
        user->seats = c.seats;
        user->recType = c.recType;
        user->radio = c.radio;
        user->line = c.line;
        screen->loadUserDefaultValue();
        EXPECT_EQ(shown(1), c.seatsShown);
        EXPECT_EQ(shown(2), c.typeShown);
        EXPECT_EQ(shown(3), c.rangeShown);
        EXPECT_EQ(shown(4), c.lineShown);
        // An unchanged save sends the record's own codes back.
        EXPECT_EQ(screen->seatNew, QString::number(c.seats));
        EXPECT_EQ(screen->orderNew, QString::number(c.recType));
        EXPECT_EQ(screen->rangeNew, QString::number(c.radio));
    }
}

TEST_F(DriverSettings, TheVettingRowTellsTheStateAndATapOnItDoesNothing)
{
    struct Case {
        qint64 status;
        QString title;
        TableViewCell::AccessoryType accessory;
        TableViewCell::SelectionStyle highlight;
    } cases[] = {
        {1, "您已经通过认证", TableViewCell::AccessoryType::None, TableViewCell::SelectionStyle::None},
        {2, "您的账号已被冻结, 请联系客服", TableViewCell::AccessoryType::None, TableViewCell::SelectionStyle::Default},
        {0, "您还不能抢单,马上去认证", TableViewCell::AccessoryType::DisclosureIndicator,
         TableViewCell::SelectionStyle::Default},
        {7, "您还不能抢单,马上去认证", TableViewCell::AccessoryType::DisclosureIndicator,
         TableViewCell::SelectionStyle::Default},
    };
    launch();
    auto user = logInDriver();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        user->status = c.status;
        openSettings();
        DriverSetCell *cell = screen->cellAuthStatus();
        EXPECT_EQ(cell->lbTitle()->text(), c.title);
        EXPECT_EQ(cell->lbValue()->text(), "");
        EXPECT_EQ(cell->accessoryType(), c.accessory);
        EXPECT_EQ(cell->selectionStyle(), c.highlight);
        const int sent = service().requestCount();
        tapRow(0);
        settle();
        EXPECT_FALSE(pickerUp());
        EXPECT_FALSE(cell->isSelected());
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(service().requestCount(), sent);
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DriverSettings, AConfirmedChoiceShowsAndTheSaveSendsItThenTheNextOpeningShowsIt)
{
    struct Case {
        const char *name;
        int row, pickedRow;                 // -1: no pick before the save
        QString shownAfter;
        QByteArray body;
        qint64 seats, recType, radio;       // the record after the success
    } cases[] = {
        {"unchanged", -1, 0, "", settingsBody("5000", "0", "4"), 4, 0, 5000},
        {"seats 自动", 1, 5, "自动", settingsBody("5000", "0", "6"), 6, 0, 5000},
        {"seats 1", 1, 0, "1", settingsBody("5000", "0", "1"), 1, 0, 5000},
        {"reservations", 2, 1, "预约单", settingsBody("5000", "1", "4"), 4, 1, 5000},
        {"range 自动", 3, 5, "自动", settingsBody("6000", "0", "4"), 4, 0, 6000},
        {"range 3", 3, 2, "3", settingsBody("3000", "0", "4"), 4, 0, 3000},
    };
    launch();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto user = logInDriver();
        openSettings();
        if (c.row > 0) {
            pick(c.row, c.pickedRow);
            EXPECT_EQ(shown(c.row), c.shownAfter);
            EXPECT_EQ(user->seats, 4) << "only shown until saved";
        }
        const size_t before = requests(kSettingsPath);
        save();
        ASSERT_TRUE(waitUntil([this] { return QTAlertViewUtil::instance().isShowing(); }));
        ASSERT_EQ(requests(kSettingsPath), before + 1);
        EXPECT_EQ(service().requestsTo(kSettingsPath).back().body, c.body);
        EXPECT_EQ(requests(kLinePath), 0u);
        EXPECT_EQ(boxText(), "资料更新成功");
        EXPECT_EQ(user->seats, c.seats);
        EXPECT_EQ(user->recType, c.recType);
        EXPECT_EQ(user->radio, c.radio);
        pressDone();
        settle();
        EXPECT_EQ(top(), home);

        openSettings();
        if (c.row > 0) {
            EXPECT_EQ(shown(c.row), c.shownAfter);
        }
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(DriverSettings, AChoiceLeftUnsavedIsLostOnLeavingAndTheCancelChangesNothing)
{
    launch();
    auto user = logInDriver();
    openSettings();
    tapRow(1);
    ASSERT_TRUE(waitUntil([this] { return pickerInPlace(); }));
    EXPECT_EQ(DriverSetHelper::instance().pvType(), 0u);
    EXPECT_EQ(screen->pv()->numberOfRowsInComponent(0), 6);
    screen->pv()->selectRow(3, 0);
    tap(screen->toolbar()->cancelButton());
    ASSERT_TRUE(waitUntil([this] { return pickerGone(); }));
    EXPECT_EQ(shown(1), "4");

    // The picker opens at the first row whatever the row shows.
    pick(2, 1);
    tapRow(2);
    ASSERT_TRUE(waitUntil([this] { return pickerInPlace(); }));
    EXPECT_EQ(screen->pv()->selectedRowInComponent(0), 0);
    tap(screen->toolbar()->cancelButton());
    ASSERT_TRUE(waitUntil([this] { return pickerGone(); }));
    EXPECT_EQ(shown(2), "预约单");

    tap(screen->leftBarItem()->view());
    settle();
    openSettings();
    EXPECT_EQ(shown(2), "实时单");
    EXPECT_EQ(user->recType, 0);
    EXPECT_EQ(requests(kSettingsPath), 0u);
}

TEST_F(DriverSettings, ARouteIsSentAtOnceAndKeptOnSuccess)
{
    struct Case {
        int from, to;
        QString shownAfter;
        QByteArray body;
    } cases[] = {
        {0, 5, "郑州>开封", "line=%E9%83%91%E5%B7%9E-%E5%BC%80%E5%B0%81&token=T-SESSION"},
        {0, 0, "郑州>郑州", "line=%E9%83%91%E5%B7%9E-%E9%83%91%E5%B7%9E&token=T-SESSION"},   // sent as picked
        {17, 1, "济源>洛阳", "line=%E6%B5%8E%E6%BA%90-%E6%B4%9B%E9%98%B3&token=T-SESSION"},
    };
    launch();
    auto user = logInDriver();
    openSettings();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const size_t before = requests(kLinePath);
        pick(4, c.from, c.to);
        EXPECT_EQ(shown(4), c.shownAfter);
        ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Success; }));
        ASSERT_EQ(requests(kLinePath), before + 1);
        EXPECT_EQ(service().requestsTo(kLinePath).back().body, c.body);
        EXPECT_EQ(ProgressOverlay::text(), "路线更新成功");
        EXPECT_EQ(user->line, QString(c.shownAfter).replace(">", "-"));
        ProgressOverlay::dismiss();
    }
    EXPECT_EQ(requests(kSettingsPath), 0u);
}

TEST_F(DriverSettings, FailuresAndRefusalsOfBothRequestsShowAsTheyShouldAndKeepTheRecord)
{
    struct Case {
        const char *name;
        Reply reply;
        bool reachable;
        QString routeError;       // the overlay's error after a route; empty: closed
        QString settingsError;    // the same after a save
    } cases[] = {
        {"refused without a reason", Reply::json(R"({"success":false})"), true, "", ""},
        {"refused with a reason", Reply::json(R"({"success":false,"msg":"出发城市和到达城市不能相同"})"), true,
         "出发城市和到达城市不能相同", ""},
        {"not JSON", Reply{200, "<html>busy</html>", "text/html", {}, {}}, true, "", ""},
        {"HTTP error", Reply::json("{}", 502), true, "服务器异常,请重试", "服务器异常,请重试"},
        {"no network", Reply::success(), false, "当前网络不可用", "当前网络不可用"},
    };
    launch();
    auto user = logInDriver();
    openSettings();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(kLinePath, c.reply);
        service().reply(kSettingsPath, c.reply);
        reachability().setReachable(c.reachable);
        const size_t lines = requests(kLinePath);
        const size_t saves = requests(kSettingsPath);

        pick(4, 0, 5);
        if (c.reachable) {
            ASSERT_TRUE(waitForRequests(kLinePath, lines + 1));
        }
        ASSERT_TRUE(waitUntil([this] { return spinnerClosed(); }));
        spinEventLoop(std::chrono::milliseconds(50));   // a late overlay would show now
        EXPECT_EQ(ProgressOverlay::mode(), c.routeError.isEmpty() ? ProgressOverlay::Mode::Hidden
                                                                  : ProgressOverlay::Mode::Error);
        EXPECT_EQ(ProgressOverlay::isShowing() ? ProgressOverlay::text() : QString(), c.routeError);
        EXPECT_EQ(shown(4), "郑州>开封") << "the row shows the pick either way";
        EXPECT_EQ(user->line, "郑州-洛阳");
        ProgressOverlay::dismiss();

        pick(1, 2);
        save();
        if (c.reachable) {
            ASSERT_TRUE(waitForRequests(kSettingsPath, saves + 1));
        }
        ASSERT_TRUE(waitUntil([this] { return spinnerClosed(); }));
        spinEventLoop(std::chrono::milliseconds(50));
        EXPECT_EQ(ProgressOverlay::isShowing() ? ProgressOverlay::text() : QString(), c.settingsError);
        EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(user->seats, 4);
        EXPECT_EQ(requests(kLinePath), lines + (c.reachable ? 1 : 0));
        EXPECT_EQ(requests(kSettingsPath), saves + (c.reachable ? 1 : 0));
        ProgressOverlay::dismiss();
    }
}

TEST_F(DriverSettings, ARequestUnderWayIsNotSentAgain)
{
    Reply slow = Reply::success();
    slow.delay = std::chrono::milliseconds(400);
    service().reply(kLinePath, slow);
    service().reply(kSettingsPath, slow);
    launch();
    auto user = logInDriver();
    openSettings();

    save();
    save();
    ASSERT_TRUE(waitUntil([this] { return QTAlertViewUtil::instance().isShowing(); }));
    EXPECT_EQ(requests(kSettingsPath), 1u);
    QTAlertViewUtil::instance().dismiss();

    pick(4, 1, 2);
    ASSERT_TRUE(waitForRequests(kLinePath, 1));
    tapRow(4);   // while the route is on its way
    settle();
    EXPECT_FALSE(pickerUp());
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Success; }));
    EXPECT_EQ(requests(kLinePath), 1u);
    EXPECT_EQ(user->line, "洛阳-商丘");
    pick(4, 2, 3);   // open again once it has landed
    ASSERT_TRUE(waitForRequests(kLinePath, 2));
}

TEST_F(DriverSettings, ASaveWithoutTheProfileItNeedsSendsNothing)
{
    struct Case {
        const char *name;
        std::function<void(OMLoginInfo &)> lack;
    } cases[] = {
        {"no name", [](OMLoginInfo &u) { u.driver_name.clear(); }},
        {"no area", [](OMLoginInfo &u) { u.area.clear(); }},
        {"no plate", [](OMLoginInfo &u) { u.car_no.clear(); }},
    };
    launch();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto user = logInDriver();
        openSettings();
        c.lack(*user);
        save();
        ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        EXPECT_EQ(ProgressOverlay::text(), "请先完善认证资料");
        ProgressOverlay::dismiss();
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }

    // The session gone while the screen shows: the login first, and nothing sent after it.
    logInDriver();
    openSettings();
    UserAction::instance().setUserLoginInfo(nullptr);
    save();
    settle();
    ASSERT_TRUE(presentedLogin());
    EXPECT_EQ(requests(kSettingsPath), 0u);
}

TEST_F(DriverSettings, AConfirmWithAKindOrRowOutsideTheListsAppliesNothing)
{
    launch();
    auto user = logInDriver();
    openSettings();
    tapRow(1);
    ASSERT_TRUE(waitUntil([this] { return pickerInPlace(); }));
    // Another screen's picker set a kind this one does not offer, and this picker was reloaded.
    DriverSetHelper::instance().setPvType(6);
    screen->pv()->reloadAllComponents();
    ASSERT_EQ(screen->pv()->selectedRowInComponent(0), -1);
    tap(screen->toolbar()->doneButton());
    ASSERT_TRUE(waitUntil([this] { return pickerGone(); }));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(shown(row), QStringList({"", "4", "实时单", "5", "郑州>洛阳"}).at(row));
    EXPECT_EQ(screen->seatNew, "4");
    save();
    ASSERT_TRUE(waitUntil([this] { return QTAlertViewUtil::instance().isShowing(); }));
    EXPECT_EQ(service().requestsTo(kSettingsPath).back().body, settingsBody("5000", "0", "4"));
    EXPECT_EQ(requests(kLinePath), 0u);
}

TEST_F(DriverSettings, LogoutEndsTheSessionWithoutARequestAndLeavesTheHomeScreenAlone)
{
    launch();
    logInDriver();
    int loggedOut = 0;
    QObject owner;
    notifications().addObserver(&owner, kNoteLogout, [&](const QVariantMap &) { ++loggedOut; });
    openSettings();
    const int sent = service().requestCount();
    tap(screen->btnLogout());
    settle();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(UserAction::isLogin());
    ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 1u);
    EXPECT_EQ(top(), home);
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
    EXPECT_EQ(service().requestCount(), sent);
    notifications().removeObserver(&owner);
}

TEST_F(DriverSettings, TheBannerTakesTheServicesPictureAtItsOwnRatio)
{
    auto served = std::make_shared<std::atomic<int>>(0);
    service().mount("/img/", [served](const RecordedRequest &request) {
        ++*served;
        if (request.path == "/img/wide.png")
            return Reply{200, filledPng(QSize(750, 300), Qt::red), "image/png", {}, {}};
        return Reply{404, "none", "text/plain", {}, {}};
    });
    launch();
    logInDriver();
    struct Case {
        const char *name;
        Reply reply;
        int height;
        bool firstPicture;
    } cases[] = {
        {"refused", Reply::json(R"({"success":false,"ad":"img/wide.png"})"), 225, true},
        {"750 x 300", Reply::json(R"({"success":true,"ad":"img/wide.png"})"), 150, false},
        {"missing", Reply::json(R"({"success":true,"ad":"img/gone.png"})"), 225, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImageLoader::shared().clearCache();
        service().reply("sys/getAd.shtml", c.reply);
        const int before = *served;
        openSettings(false);
        if (!c.firstPicture) {
            ASSERT_TRUE(waitUntil([&] { return *served > before; }));
            ASSERT_TRUE(waitUntil([&] { return c.height != 150 || screen->ivAd()->height() == 150; }));
        }
        spinEventLoop(std::chrono::milliseconds(50));
        layoutIfNeeded(screen->view());
        EXPECT_EQ(screen->ivAd()->height(), c.height);
        EXPECT_EQ(screen->ivAd()->width(), 375);
        if (c.firstPicture) {
            EXPECT_EQ(screen->ivAd()->image().size(), imageNamed("banner_01").size());
        } else {
            EXPECT_EQ(screen->ivAd()->image().isNull(), c.height == 225);
        }
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace
} // namespace vantro::test

namespace vantro::test {
namespace {

TEST_F(DriverSettings, ALongOrMarkedUpRouteShowsAsPlainTextWithinItsRow)
{
    launch();
    auto user = logInDriver();
    user->line = QStringLiteral("<b>郑州</b>市高新技术产业开发区科学大道-乌鲁木齐维吾尔自治区很长很长的地名");
    openSettings();
    DriverSetLineCell *cell = screen->cellLine();
    layoutIfNeeded(cell->contentView());
    EXPECT_EQ(cell->lbFrom()->text(), "<b>郑州</b>市高新技术产业开发区科学大道");
    EXPECT_EQ(cell->lbFrom()->textFormat(), Qt::PlainText);
    EXPECT_GE(cell->lbFrom()->geometry().left(), cell->lbTitle()->geometry().right() + 10)
        << "the departure ends before the title";
    EXPECT_LE(cell->lbValue()->width(), 120);
    EXPECT_EQ(cell->lbValue()->geometry().right(), cell->contentView()->width() - 5 - 1);
    EXPECT_LT(cell->lbFrom()->width(), cell->lbFrom()->fontMetrics().horizontalAdvance(cell->lbFrom()->text()))
        << "cut, to be drawn with an ellipsis";

    DriverSetCell *seats = screen->cellSeats();
    seats->updateValue(QStringLiteral("很长很长很长很长很长很长很长很长很长很长很长很长很长的值"));
    layoutIfNeeded(seats->contentView());
    EXPECT_GE(seats->lbValue()->geometry().left(), seats->lbTitle()->geometry().right() + 10);
}

} // namespace
} // namespace vantro::test
