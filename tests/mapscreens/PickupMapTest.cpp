/*
 * Drives the pick-up map as the driver would: rows are loaded into the home list, a tap on one
 * opens the screen, and the tests read its labels, marks, map requests and opened URLs. Two kinds
 * of time are at work. The position, its retries and the distance bubble follow the manual clock
 * and move with clock().advance(), while addresses and routes arrive over HTTP in real time and
 * need waitUntil(). A typical test therefore advances by 0 for the position, waits for the route,
 * and advances by 500 ms for the bubble.
 */
#include "mapscreens/MapScreenTest.h"

#include "orders/ClientInCarStatusView.h"
#include "orders/ClientListCell.h"
#include "orders/MapMainVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/PopupMenu.h"

#include <QPushButton>

namespace vantro::test {
namespace {

// 34.7466, 113.6253, which is how it appears in the expected requests. Tests that take the
// position away put this one back.
constexpr Coordinate kDriver = FakeMapClient::defaultPosition;

class PickupMap : public MapScreen {
protected:
    // The driver taps the home list's row.
    std::shared_ptr<MapMainVC> openPickUp(int row)
    {
        tap(home->tableView()->cellForRowAtIndexPath({0, row}));
        settle();
        // Null when the tap brought up anything else, so callers assert the result before using
        // it.
        auto screen = std::dynamic_pointer_cast<MapMainVC>(top());
        if (screen)
            layoutIfNeeded(screen->view());
        return screen;
    }

    // The geocoder names every address it is asked for after the next of these.
    void scriptAddresses(QStringList names)
    {
        // The list and the mutex are held by shared pointers because the script is a
        // std::function, whose target must be copyable, and a mutex is not. Every copy of the
        // script then draws on the same list.
        auto left = std::make_shared<QStringList>(std::move(names));
        auto mutex = std::make_shared<std::mutex>();
        scriptMap([this, left, mutex](const sandbox::RecordedRequest &request) {
            if (!request.path.endsWith(QLatin1String("/geocode")))
                return maps.tableAnswer(request);
            const std::lock_guard<std::mutex> lock(*mutex);
            // Names are used up until one is left, and that one repeats: with two names the first
            // request gets the first, and the second and all later requests get the second. An
            // empty list gives an empty name.
            const QString name = left->size() > 1 ? left->takeFirst() : left->value(0);
            return sandbox::Reply::json(QStringLiteral(R"({"hits":[{"name":"%1"}],"locale":"zh"})").arg(name).toUtf8());
        });
    }

    void tapBottom(const std::shared_ptr<MapMainVC> &screen) { tap(screen->btnBottom()); }

    // When there is not exactly one bubble, or it has no view, a description such as "2 bubbles"
    // is returned, so a failed comparison says what was on the map.
    static QString bubbleText(MapView *mapView)
    {
        const auto marks = distanceMarks(mapView);
        if (marks.size() != 1)
            return QStringLiteral("%1 bubbles").arg(marks.size());
        auto *bubble = qobject_cast<DistanceAnnoView *>(mapView->viewForAnnotation(marks.front()));
        return bubble ? bubble->lbDistance()->text() : QStringLiteral("no view");
    }

    // Lays the screen out first so that the table has its cells. The cast is unchecked: ask for
    // rows that the list really has.
    ClientListCell *chooserRow(const std::shared_ptr<MapMainVC> &screen, int row)
    {
        layoutIfNeeded(screen->view());
        return static_cast<ClientListCell *>(screen->clientListView()->tableView()->cellForRowAtIndexPath({0, row}));
    }

    // X holds the latitude and Y the longitude, the reverse of the usual reading: 34.7725 is
    // passed as fromX, 113.681 as fromY.
    const QByteArray rowA = placedRow("B1", "张先生", "13900000001", "郑州市花园路", "34.7725", "113.681");
    const QByteArray rowB = placedRow("B2", "李女士", "13900000002", "郑州东站", "34.7580", "113.778");
};

TEST_F(PickupMap, TheTwoStagePickUpMarksTheHomeListsOwnRowAndReturnsHome)
{
    launchWithRows({rowA, rowB});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "乘客信息");
    EXPECT_EQ(screen->btnBottom()->title(Button::State::Normal), "去接乘客");
    EXPECT_EQ(screen->btnBottom()->title(Button::State::Highlighted), "去接乘客");

    // The first tap changes the stage at once, without a question; the second asks for
    // confirmation. Cancelling must leave the second stage, the row's state and the screen as they
    // were.
    tapBottom(screen);
    EXPECT_EQ(screen->title(), "接乘客中");
    for (auto state : {Button::State::Normal, Button::State::Highlighted, Button::State::Selected})
        EXPECT_EQ(screen->btnBottom()->title(state), "接到乘客");
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());

    tapBottom(screen);
    EXPECT_EQ(boxText(), "确定已经接到乘客?");
    pressCancel();
    settle();
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(homeRow(0)->isInCar);
    EXPECT_EQ(screen->btnBottom()->title(), "接到乘客");

    tapBottom(screen);
    EXPECT_EQ(boxText(), "确定已经接到乘客?");
    pressDone();
    settle();
    EXPECT_EQ(top(), home);
    EXPECT_EQ(screen->clientData, homeRow(0));   // the very object of the home list
    EXPECT_TRUE(homeRow(0)->isInCar);
    EXPECT_FALSE(homeRow(1)->isInCar);
    // Without a fresh layout the cells could still show the texts from before the pick-up.
    layoutIfNeeded(home->view());
    auto cellStatus = [&](int row) {
        auto *label = home->tableView()->cellForRowAtIndexPath({0, row})->findChild<QLabel *>(QStringLiteral("lbStatus"));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(cellStatus(0), "已接");
    EXPECT_EQ(cellStatus(1), "未接");
}

TEST_F(PickupMap, ThePositionBringsTheDriversLineTheRouteAndThenTheBubble)
{
    scriptAddresses({QStringLiteral("二七广场")});
    launchWithRows({rowA});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    MapView *mapView = screen->mapView();
    EXPECT_EQ(screen->addressView()->lbClient()->text(), "郑州市花园路");
    // The target is known as soon as the screen opens, but a route also needs the driver's
    // position, which comes when the clock is next advanced.
    EXPECT_TRUE(mapRequests(QStringLiteral("route")).empty());

    locateAndDrawRoute(mapView);
    // The address has a reply of its own and may arrive after the route, so it is waited for
    // separately. Once it is there, a geocode request has been recorded and back() below has an
    // element to return.
    ASSERT_TRUE(waitUntil([&] { return screen->addressView()->lbDriver()->text() == "二七广场"; }));
    EXPECT_EQ(pointsOf(mapRequests(QStringLiteral("geocode")).back()), QStringList{"34.7466,113.6253"});
    EXPECT_EQ(pointsOf(mapRequests(QStringLiteral("route")).back()),
              (QStringList{"34.7466,113.6253", "34.7725,113.681"}));
    EXPECT_EQ(screen->currentMapLocation, kDriver);
    EXPECT_TRUE(mapView->showsUserLocation());
    ASSERT_TRUE(mapView->userLocation().location);
    EXPECT_EQ(mapView->userLocation().location->coordinate, kDriver);

    // The stand-in's route: three straight steps between the start and the end (its
    // arrival is the end).
    EXPECT_EQ(routeMarks(mapView, RouteAnnotation::Start), 1);
    EXPECT_EQ(routeMarks(mapView, RouteAnnotation::End), 1);
    EXPECT_EQ(routeMarks(mapView, RouteAnnotation::Step), 3);
    EXPECT_EQ(mapView->overlays().size(), 1);
    ASSERT_TRUE(screen->distanceSum);
    EXPECT_GT(*screen->distanceSum, 0);

    // The bubble comes half a second after the end mark's view, on the platform's clock.
    clock().advance(499);
    // The wait for the route took real time but did not move the manual clock, so exactly 499 ms
    // have passed here, and the next millisecond completes the half second.
    EXPECT_TRUE(distanceMarks(mapView).isEmpty());
    clock().advance(1);
    const auto marks = distanceMarks(mapView);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.front(), screen->annoDistance);
    EXPECT_EQ(marks.front()->coordinate(), (Coordinate{34.7725, 113.681}));
    EXPECT_TRUE(qobject_cast<DistanceAnnoView *>(mapView->viewForAnnotation(marks.front())));
}

TEST_F(PickupMap, TheBubbleShowsMetresUpToOneKilometreAndWholeKilometresAbove)
{
    launchWithRows({rowA});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    // 1000 is still shown in metres. Above that the kilometres are cut off, not rounded: 1999 /
    // 1000 gives 1, and 2 appears first at 2000.
    struct Case {
        int metres;
        QString shown;
    } cases[] = {{0, "0米"}, {1000, "1000米"}, {1001, "1公里"}, {1999, "1公里"}, {2000, "2公里"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        scriptRouteOf(c.metres);
        screen->onClickSelectClientAtIndex(0);     // the set-up again, with a new route
        locateAndDrawRoute(screen->mapView());
        // Each case has a different length, so an earlier route's sum cannot satisfy this wait. In
        // the first case an unset sum does not pass for 0 either, since an empty optional equals
        // no value.
        ASSERT_TRUE(waitUntil([&] { return screen->distanceSum == c.metres; }));
        clock().advance(500);
        EXPECT_EQ(bubbleText(screen->mapView()), c.shown);
    }
}

TEST_F(PickupMap, TwoRoutesWithinHalfASecondLeaveOneBubbleAtTheLatestTarget)
{
    launchWithRows({rowA, rowB});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    scriptRouteOf(1500);
    // Drawing a route advances the clock by 0, so both routes' half seconds start at the same
    // moment and end together at 500.
    locateAndDrawRoute(screen->mapView());
    screen->onClickSelectClientAtIndex(1);
    locateAndDrawRoute(screen->mapView());
    // Both end marks' half seconds run out now: the second bubble replaces the first.
    clock().advance(500);
    const auto marks = distanceMarks(screen->mapView());
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.front(), screen->annoDistance);
    // The scripted route ends at 34.7725,113.681 whichever row is chosen. The bubble standing here
    // shows that its place comes from the chosen passenger, not from the route's last point.
    EXPECT_EQ(marks.front()->coordinate(), (Coordinate{34.7580, 113.778}));
    EXPECT_EQ(bubbleText(screen->mapView()), "1公里");
}

TEST_F(PickupMap, TheChooserSwitchesToAnyRowAndTheCallGoesToTheNewPassenger)
{
    urls->setInstalledSchemes({QStringLiteral("tel")});
    // One name for each position: the first for the opening, the second for the switch, so the
    // label shows which request filled it.
    scriptAddresses({QStringLiteral("二七广场"), QStringLiteral("紫荆山")});
    launchWithRows({rowA, rowB});
    homeRow(1)->isInCar = true;                     // a picked-up row can be chosen too
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    locateAndDrawRoute(screen->mapView());
    ASSERT_TRUE(waitUntil([&] { return screen->addressView()->lbDriver()->text() == "二七广场"; }));
    // Brings the screen to its second stage first, so that the switch can be seen to set the
    // button back while the title stays.
    tapBottom(screen);                              // to "接乘客中"

    EXPECT_FALSE(screen->clientListView()->isVisible());
    ASSERT_TRUE(screen->rightBarItem());
    auto *more = qobject_cast<QPushButton *>(screen->rightBarItem()->view());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), "更多");
    tap(more);
    PopupMenu *menu = PopupMenu::current();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->itemCount(), 1);
    EXPECT_EQ(menu->itemButton(0)->text(), "选择其他乘客");
    tap(menu->itemButton(0));
    EXPECT_TRUE(screen->clientListView()->isVisible());
    EXPECT_EQ(chooserRow(screen, 0)->lbName()->text(), "张先生");
    EXPECT_EQ(chooserRow(screen, 0)->lbStatus()->text(), "未接");
    EXPECT_EQ(chooserRow(screen, 1)->lbName()->text(), "李女士");
    EXPECT_EQ(chooserRow(screen, 1)->lbStatus()->text(), "已接");

    const int startsBefore = map->locationService()->starts();
    tap(chooserRow(screen, 1));
    EXPECT_FALSE(screen->clientListView()->isVisible());
    EXPECT_EQ(screen->clientData, homeRow(1));
    EXPECT_EQ(screen->addressView()->lbClient()->text(), "郑州东站");
    EXPECT_EQ(screen->btnBottom()->title(), "去接乘客");
    EXPECT_EQ(screen->title(), "接乘客中");         // the switch leaves the title
    EXPECT_EQ(map->locationService()->starts(), startsBefore + 1);

    locateAndDrawRoute(screen->mapView());
    // The row's text is "34.7580". It is read as a number and written again, so the trailing zero
    // is gone.
    EXPECT_EQ(pointsOf(mapRequests(QStringLiteral("route")).back()).value(1), "34.758,113.778");
    ASSERT_TRUE(waitUntil([&] { return screen->addressView()->lbDriver()->text() == "紫荆山"; }));

    // One call request per tap, to the passenger chosen last.
    tap(screen->addressView()->ivCall());
    EXPECT_EQ(boxText(), "呼叫此号码?");
    pressDone();
    EXPECT_EQ(urls->opened, QList<QUrl>{QUrl(QStringLiteral("tel:13900000002"))});
    // The set-up has run twice by now, for the opening and for the switch. A call handler left
    // over from the first would have raised a second question.
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
}

TEST_F(PickupMap, OnePositionRequestAtATimeAndASwitchTakesItsPlace)
{
    map->setPosition(std::nullopt);                 // reports without a position
    launchWithRows({rowA, rowB});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    // The opening's own request is already in this count, so +1 below is the switch and +2 the
    // switch's retry. Counted from here, the switch comes at 1.0 s, the void first retry would
    // fall at 2.0 s and the valid one comes at 3.0 s.
    const int starts = map->locationService()->starts();
    clock().advance(0);                             // no position: a retry in 2.0 s
    clock().advance(1000);
    screen->onClickSelectClientAtIndex(1);
    EXPECT_EQ(map->locationService()->starts(), starts + 1);
    clock().advance(0);                             // again none: its own retry at 3.0 s

    clock().advance(1000);                          // the first retry's time: it is void
    EXPECT_EQ(map->locationService()->starts(), starts + 1);
    map->setPosition(kDriver);
    clock().advance(1000);                          // the switch's retry
    EXPECT_EQ(map->locationService()->starts(), starts + 2);
    locateAndDrawRoute(screen->mapView());
    // One route request in the whole test: the passenger shown first never had a position to start
    // a route from.
    EXPECT_EQ(mapRequests(QStringLiteral("route")).size(), 1u);
    EXPECT_EQ(pointsOf(mapRequests(QStringLiteral("route")).back()).value(1), "34.758,113.778");
}

TEST_F(PickupMap, AScreenThatHasLeftItsStackAsksForNoPositionAddressOrRoute)
{
    struct Case {
        const char *moment;
        bool positionAnswered;    // false: the request still waits; true: a retry waits
    } cases[] = {{"position pending", false}, {"retry pending", true}};
    launchWithRows({rowA});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moment);
        map->setPosition(std::nullopt);
        // Unanswered, the opening's request stays pending. Answered while there is no position, it
        // ends in a report without one, and the screen then waits to retry.
        map->setAnswersStarts(c.positionAnswered);
        auto screen = openPickUp(0);
        ASSERT_TRUE(screen);
        clock().advance(0);
        // Counted after the screen has reached the state under test, so any later start would come
        // from the screen that was left.
        const int starts = map->locationService()->starts();
        tap(screen->leftBarItem()->view());         // back
        settle();
        ASSERT_EQ(top(), home);

        // The test's own pointer keeps the screen alive, so having left the stack is what must
        // stop it, not its destruction. A position is now available, and anything still active
        // would go on to ask for an address and a route.
        map->setPosition(kDriver);
        map->setAnswersStarts(true);
        map->deliverLocation();                     // a late report reaches the waiting request
        clock().advance(10'000 + 2000);             // the fix given up, and the 2 s before the next try
        QCoreApplication::processEvents();
        EXPECT_EQ(map->locationService()->starts(), starts);
        // The recorded requests are not cleared between the two cases, so the second check covers
        // both.
        EXPECT_TRUE(mapRequests(QStringLiteral("geocode")).empty());
        EXPECT_TRUE(mapRequests(QStringLiteral("route")).empty());
        EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
    }
}

// A route still on its way when the driver switches to a passenger who cannot be aimed
// at is not drawn for him.
TEST_F(PickupMap, ARouteUnderWayIsNotDrawnAfterASwitchToATargetThatIsNoNumber)
{
    scriptMap([this](const sandbox::RecordedRequest &request) {
        sandbox::Reply reply = maps.tableAnswer(request);
        // The route alone is held back, for 300 ms of real time, which leaves room to switch
        // passengers after the request has reached the service and before its answer comes.
        if (request.path.endsWith(QLatin1String("/route")))
            reply.delay = std::chrono::milliseconds(300);
        return reply;
    });
    launchWithRows({rowA, placedRow("B9", "李女士", "13900000009", "甲", "abc", "113.681")});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    const size_t before = mapRequests(QStringLiteral("route")).size();
    const int reported = map->routeResults;
    clock().advance(0);
    ASSERT_TRUE(waitUntil([&] { return mapRequests(QStringLiteral("route")).size() > before; }));
    screen->onClickSelectClientAtIndex(1);
    EXPECT_FALSE(screen->clientLocation);
    clock().advance(0);                                 // the switch's position
    // The answer must have been reported before the map is looked at; otherwise the map would be
    // empty merely because nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return map->routeResults == reported + 1; })) << "the held route has come";
    EXPECT_TRUE(screen->mapView()->overlays().isEmpty());
    EXPECT_TRUE(screen->mapView()->annotations().isEmpty());
}

TEST_F(PickupMap, ATargetThatIsNoNumberGetsNoRouteNoBubbleAndNoHandOff)
{
    urls->setInstalledSchemes({QStringLiteral("baidumap"), QStringLiteral("iosamap")});
    // Both texts must begin with a number. Leading blanks, a plus sign and trailing text are
    // accepted, so " 34.7725度" reads as 34.7725, while "东经113" has its digits too late and gives
    // no target.
    struct Case {
        QByteArray row;
        bool aimed;
    } cases[] = {
        {row("B9"), false},                                                         // no coordinate texts
        {placedRow("B1", "张先生", "1", "甲", "", "113.681"), false},
        {placedRow("B1", "张先生", "1", "甲", "abc", "113.681"), false},
        {placedRow("B1", "张先生", "1", "甲", "34.7725", "东经113"), false},
        {placedRow("B1", "张先生", "1", "甲", " 34.7725度", "+113.681"), true},     // a number leads
    };
    launch();
    logIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        loadRows(rows({c.row}));
        // The counts below are per case, so what the previous row left behind is dropped before
        // the screen opens.
        maps.standIn().clearRequests();
        urls->opened.clear();
        mapsApp->requests.clear();
        auto screen = openPickUp(0);
        ASSERT_TRUE(screen);
        EXPECT_EQ(bool(screen->clientLocation), c.aimed);
        clock().advance(0);
        // The address is asked for right after the route: once it has come, so would the route.
        ASSERT_TRUE(waitUntil([&] { return !screen->addressView()->lbDriver()->text().startsWith("司机"); }));
        if (c.aimed) {
            ASSERT_TRUE(waitUntil([&] { return !screen->mapView()->overlays().isEmpty(); }));
        }
        EXPECT_EQ(mapRequests(QStringLiteral("route")).size(), c.aimed ? 1u : 0u);
        clock().advance(500);
        EXPECT_EQ(distanceMarks(screen->mapView()).size(), c.aimed ? 1 : 0);

        // With both schemes installed the sheet has three choices. The first two open a URL and
        // the third goes to the platform's map, hence 2 and 1 for a usable target, and nothing at
        // all for the others, although the sheet still appears.
        for (int choice = 1; choice <= 3; ++choice) {
            screen->onClickShowNaviGuide();
            ASSERT_TRUE(sheet());
            tap(sheet()->findChild<QWidget *>(QStringLiteral("actionSheetButton%1").arg(choice)));
        }
        EXPECT_EQ(urls->opened.size(), c.aimed ? 2 : 0);
        EXPECT_EQ(mapsApp->requests.size(), c.aimed ? 1 : 0);
        if (c.aimed) {
            EXPECT_EQ(mapsApp->requests.front().to, (Coordinate{34.7725, 113.681}));
        }
        // Back to the home list, where the next case loads its row and taps it.
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(PickupMap, ThePickerOffersTheInstalledAppsThenThePlatformsMapAlways)
{
    struct Case {
        QStringList installed;
        QStringList offered;
    } cases[] = {
        {{}, {"iOS自带地图"}},
        {{"baidumap"}, {"百度地图", "iOS自带地图"}},
        {{"iosamap"}, {"高德地图", "iOS自带地图"}},
        {{"baidumap", "iosamap", "tel"}, {"百度地图", "高德地图", "iOS自带地图"}},
    };
    launchWithRows({rowA});
    auto screen = openPickUp(0);
    ASSERT_TRUE(screen);
    // The same screen serves all the cases, so the list has to be built anew at each tap. The last
    // row also has "tel" installed, which must not turn up as a map.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.installed.join(",").toStdString());
        urls->setInstalledSchemes(c.installed);
        tap(screen->btnNaviGuide());
        ActionSheet *picker = sheet();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->findChild<QLabel *>(QStringLiteral("actionSheetTitle"))->text(), "选择导航程序");
        EXPECT_EQ(picker->buttonTitle(0), "取消");
        QStringList titles;
        // Button 0 is the cancel button, so the offered apps start at 1.
        for (int i = 1; i < picker->numberOfButtons(); ++i)
            titles << picker->buttonTitle(i);
        EXPECT_EQ(titles, c.offered);
        EXPECT_EQ(screen->maMapApps, c.offered);
        tap(picker->findChild<QWidget *>(QStringLiteral("actionSheetButton0")));
        EXPECT_FALSE(sheet());
        EXPECT_TRUE(urls->opened.isEmpty());
        EXPECT_TRUE(mapsApp->requests.isEmpty());
    }
}

TEST_F(PickupMap, TheHandOffsCarryTheAddressPercentEncodedWhereverItsCharactersStand)
{
    urls->setInstalledSchemes({QStringLiteral("baidumap"), QStringLiteral("iosamap")});
    // The UTF-8 bytes of "我的位置", percent-encoded. The label stands alone as the origin when there
    // is no position and follows the coordinates when there is one.
    const QByteArray me = "name:%E6%88%91%E7%9A%84%E4%BD%8D%E7%BD%AE";
    // Each address holds characters that mean something in a URL. Left as it is, "A&B=C" would end
    // the name at "A" and add a parameter "B", and a # would cut off the rest of the query. The %
    // itself becomes %25.
    struct Case {
        const char *address;
        QByteArray encoded;
    } cases[] = {
        {"郑州东站", "%E9%83%91%E5%B7%9E%E4%B8%9C%E7%AB%99"},
        {"A&B=C", "A%26B%3DC"},
        {"1号楼#2单元", "1%E5%8F%B7%E6%A5%BC%232%E5%8D%95%E5%85%83"},
        {"花园路 88号", "%E8%8A%B1%E5%9B%AD%E8%B7%AF%2088%E5%8F%B7"},
        {"a?b%c", "a%3Fb%25c"},
    };
    launch();
    logIn();
    for (const bool located : {true, false}) {
        map->setAnswersStarts(located);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.address) + (located ? " located" : " not located"));
            loadRows(rows({placedRow("B1", "张先生", "1", c.address, "34.7725", "113.681")}));
            urls->opened.clear();
            mapsApp->requests.clear();
            auto screen = openPickUp(0);
            ASSERT_TRUE(screen);
            // Without a position no route is ever requested, so waiting for one would fail the
            // cases that are not located.
            if (located)
                locateAndDrawRoute(screen->mapView());
            for (int choice = 1; choice <= 3; ++choice) {
                tap(screen->btnNaviGuide());
                tap(sheet()->findChild<QWidget *>(QStringLiteral("actionSheetButton%1").arg(choice)));
            }
            // %7C is the encoded bar between the coordinates and the name. Coordinates are written
            // with six decimals here, 34.746600, unlike the map service's requests, which send
            // 34.7466.
            const QByteArray origin = located ? "latlng:34.746600,113.625300%7C" + me : me;
            ASSERT_EQ(urls->opened.size(), 2);
            // toEncoded() gives the URL as it is handed over; a decoded form could hide a missing
            // or doubled escape.
            EXPECT_EQ(urls->opened[0].toEncoded(), "baidumap://map/direction?origin=" + origin +
                                                       "&destination=latlng:34.772500,113.681000%7Cname:" +
                                                       c.encoded + "&mode=driving");
            EXPECT_EQ(urls->opened[1].toEncoded(), "iosamap://navi?sourceApplication=Vantro&backScheme=com.kelmar.vantro"
                                                   "&poiname=" + c.encoded +
                                                       "&poiid=VODER&lat=34.772500&lon=113.681000&dev=0&style=3");
            ASSERT_EQ(mapsApp->requests.size(), 1);
            EXPECT_EQ(mapsApp->requests[0].to, (Coordinate{34.7725, 113.681}));
            // The platform's map takes the name as a plain string, so here it must arrive without
            // any percent-encoding.
            EXPECT_EQ(mapsApp->requests[0].name, QString::fromUtf8(c.address));
            delegate->ncRoot()->popToRootViewControllerAnimated(false);
            settle();
        }
    }
}

} // namespace
} // namespace vantro::test
