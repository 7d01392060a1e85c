#include "orders/NewOrderView.h"
#include "orders/OMPushOrder.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/StandIn.h"
#include "session/LocationManager.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"
#include "ui/Button.h"
#include "ui/CommonUtil.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

// The sample booking's pick-up has the same longitude and lies 0.01 degrees further north, about
// 1.1 km away.
constexpr double kDriverLatitude = 34.7466;
constexpr double kDriverLongitude = 113.6253;

// A grab that waits at the service until the test lets it answer.
class HeldGrab {
public:
    HeldGrab(sandbox::StandIn &service, QByteArray body)
    {
        service.handle(QStringLiteral("dri/getBk.shtml"),
                       [&service, open = m_open, body](const RecordedRequest &) {
                           while (!*open && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
                           }
                           return Reply::json(body);
                       });
    }
    // Lets the handler go even when a failed assertion leaves the test before release().
    ~HeldGrab() { release(); }
    void release() { *m_open = true; }

private:
    std::shared_ptr<std::atomic<bool>> m_open = std::make_shared<std::atomic<bool>>(false);
};

// fromX carries the latitude and fromY the longitude, both as text.
std::shared_ptr<OMPushOrder> sampleBooking()
{
    auto booking = std::make_shared<OMPushOrder>();
    booking->op = QStringLiteral("bk_inf");
    booking->bkId = QStringLiteral("BK20261226001");
    booking->fromAddr = QStringLiteral("郑州东站东广场");
    booking->toAddr = QStringLiteral("开封市鼓楼广场");
    booking->fromX = QStringLiteral("34.7566");
    booking->fromY = QStringLiteral("113.6253");
    booking->num = 2;
    return booking;
}

// On the equator a latitude's last bit moves the measure by about one bit of a
// kilometre's metres, so that a point can be found at exactly 1000 m.
constexpr double kEquator = 0.0;

// The distance in metres that the card measures to a pick-up due north of a driver on
// the equator.
double cardMetres(double latitude)
{
    // The arguments go longitude first, then latitude, for each point. The result is in
    // kilometres, hence the factor.
    return CommonUtil::getDistanceBetween2(kDriverLongitude, latitude, kDriverLongitude, kEquator) * 1000;
}

// The latitude at which the card measures the distance, to the last bit.
double latitudeNorthOfEquatorAt(double metres)
{
    // Bisection between the driver and one degree north, about 111 km, which is beyond all
    // distances tested. lo measures less than the target or is still the start; hi measures at
    // least the target or is still 1.
    double lo = kEquator, hi = 1.0;
    for (int i = 0; i < 2000; ++i) {
        const double mid = lo + (hi - lo) / 2;
        // The middle equals an end once no double lies between them. For 0 metres lo stays at 0
        // and hi is halved over a thousand times before that happens, which the bound of 2000
        // allows.
        if (mid == lo || mid == hi)
            break;
        (cardMetres(mid) < metres ? lo : hi) = mid;
    }
    // Rounding in the measure can leave the exact value a few doubles away from where the
    // bisection ended, so the neighbours on both sides are tried, one representable step at a
    // time.
    double below = lo, above = lo;
    for (int step = 0; step < 4096; ++step) {
        if (cardMetres(below) == metres)
            return below;
        if (cardMetres(above) == metres)
            return above;
        below = std::nextafter(below, -1.0);
        above = std::nextafter(above, 2.0);
    }
    // No neighbour matched exactly; this is only the nearest from below, so a caller that needs
    // equality has to check it.
    return lo;
}

} // namespace

// A plain screen on the main window, with offer cards over its view as the home
// screen puts them there, owned by the test as the home screen owns them; the sample
// driver logged in at a known position.
class OfferCard : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        ViewController::setAnimationsEnabled(false);
        window = std::make_unique<Window>();
        window->makeMain();
        screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Taps are sent through the window's native handle, so the window has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Grabs carry the session token that this sets up.
        logIn();
        setDriverPosition(kDriverLatitude, kDriverLongitude);
    }

    void TearDown() override
    {
        ProgressOverlay::dismiss();
        // A card is a child widget of the screen's view and is also held by shared_ptr. If the
        // view went first, Qt would delete the card and the shared_ptr would then delete it again.
        cards.clear();   // before the view that holds them
        window.reset();
        screen.reset();
        StandInFixture::TearDown();
    }

    static void setDriverPosition(double latitude, double longitude)
    {
        UserLocation location;
        location.location = UserLocation::Location{Coordinate{latitude, longitude}};
        LocationManager::instance().setUserLocation(location);
    }

    // The pointer returned stays valid only as long as the card is in cards. Cards shown in a loop
    // pile up, each covering the ones before it, so a tap reaches the newest.
    NewOrderView *showCard(std::shared_ptr<OMPushOrder> booking = sampleBooking(), bool reporting = true)
    {
        auto card = std::make_shared<NewOrderView>(screen->view());
        // Without this the card has no callback at all, which is a case of its own below.
        if (reporting)
            card->onGetOrderSucceed = [this](bool grabbed) { reports.push_back(grabbed); };
        card->setData(std::move(booking));
        addSubview(screen->view(), card.get());
        // The card fills the screen's view, so the layout has to run before positions are read or
        // taps are aimed.
        makeConstraints(card.get(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
        layoutIfNeeded(screen->view());
        cards.push_back(card);
        return card.get();
    }

    template <class View = QWidget>
    static View *part(NewOrderView *card, const char *name)
    {
        return card->findChild<View *>(QString::fromLatin1(name));
    }

    // The click goes to the window at the widget's centre and not to the widget itself, so
    // whatever lies on top there gets it, as with a finger. A null widget ends only this function;
    // the test goes on with a failure noted.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window.get(), widget->rect().center()));
    }

    std::vector<RecordedRequest> grabs() const { return service().requestsTo(QStringLiteral("dri/getBk.shtml")); }

    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> screen;
    std::vector<std::shared_ptr<NewOrderView>> cards;
    // One entry for each call of the callback, so a success reported twice shows up as two.
    std::vector<bool> reports;
};

TEST_F(OfferCard, ShowsTheBookingOnTheCardImageOverADimmedScreen)
{
    auto booking = sampleBooking();
    booking->fromAddr = QStringLiteral("<b>郑州东站</b>");
    NewOrderView *card = showCard(booking);
    // An alpha of 153 is 60 percent of 255.
    EXPECT_EQ(ViewLayer::backgroundColor(card), QColor(0, 0, 0, 153));
    EXPECT_EQ(card->geometry(), screen->view()->rect());
    EXPECT_EQ(card->data(), booking);
    EXPECT_EQ(part<QLabel>(card, "lbFrom")->text(), "<b>郑州东站</b>");     // never read as markup
    EXPECT_EQ(part<QLabel>(card, "lbFrom")->textFormat(), Qt::PlainText);
    EXPECT_EQ(part<QLabel>(card, "lbTo")->text(), "开封市鼓楼广场");
    EXPECT_EQ(part<QLabel>(card, "lbMembers")->text(), "此单乘客数:2人");
    EXPECT_EQ(part<QLabel>(card, "lbResultDriver")->text(), "司机");

    QWidget *ivBg = part(card, "ivBg");
    const QRect bg = ivBg->geometry();
    EXPECT_EQ(bg.width(), 320);
    EXPECT_EQ(bg.height(), 260);   // the image's
    EXPECT_NEAR(bg.x() + bg.width() / 2.0, card->width() / 2.0, 0.5);
    EXPECT_EQ(bg.bottom() + 1, card->height() - 120);
    QWidget *close = part(card, "btnClose");
    // Negative offset: the close button starts 13 above the image and so overlaps its upper edge.
    EXPECT_EQ(close->y(), bg.y() - 13);
    EXPECT_EQ(close->geometry().right(), bg.right() - 12);
    QWidget *grab = part(card, "btnCatchOrder");
    EXPECT_NEAR(grab->y() + grab->height() / 2.0, card->height() - 60, 0.5);
    QWidget *from = part(card, "ivFrom");
    QWidget *to = part(card, "ivTo");
    EXPECT_EQ(from->geometry().topLeft(), bg.topLeft() + QPoint(40, 60));
    EXPECT_EQ(to->x(), from->x());
    EXPECT_EQ(to->y(), from->geometry().bottom() + 1 + 40);
    EXPECT_EQ(part(card, "lbFrom")->x(), from->geometry().right() + 1);
    EXPECT_EQ(part(card, "lbFrom")->geometry().right(), bg.right() - 40);
    QWidget *person = part(card, "ivPerson");
    EXPECT_EQ(person->x(), bg.x() + 30);
    EXPECT_EQ(person->geometry().bottom(), bg.bottom() - 20);

    // The offer's views, above the card image in the order they were added.
    const QObjectList children = card->children();
    EXPECT_LT(children.indexOf(ivBg), children.indexOf(grab));
    for (const char *shown : {"ivBg", "btnClose", "lbDistance", "ivFrom", "ivTo", "lbFrom", "lbTo", "ivPerson", "lbMembers", "btnCatchOrder"})
        EXPECT_TRUE(part(card, shown)->isVisible()) << shown;
    for (const char *hidden : {"ivCenterIcon", "lbResult", "lbResultDriver"})
        EXPECT_FALSE(part(card, hidden)->isVisible()) << hidden;
}

// Metres are cut and not rounded, so 999.9 shows 999. Exactly 1000 still counts as metres, and
// just above it the text changes to kilometres with two decimals: 1000.4 gives 1.00.
TEST_F(OfferCard, TheDistanceToThePickUpIsInMetresUpToAKilometre)
{
    struct Case {
        double metres;
        QString shown;
    } cases[] = {
        {0, "0米"}, {999.9, "999米"}, {1000, "1000米"}, {1000.4, "1.00公里"}, {12340, "12.34公里"},
    };
    setDriverPosition(kEquator, kDriverLongitude);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.metres);
        const double latitude = latitudeNorthOfEquatorAt(c.metres);
        if (c.metres == 1000) {
            // The boundary case means something only at exactly 1000 metres; a last bit more would
            // already be shown in kilometres.
            ASSERT_EQ(cardMetres(latitude), 1000.0);
        }
        auto booking = sampleBooking();
        // Seventeen significant digits bring a double back unchanged from text; with fewer the
        // point could slip off the boundary.
        booking->fromX = QString::number(latitude, 'g', 17);
        booking->fromY = QString::number(kDriverLongitude, 'g', 17);
        EXPECT_EQ(part<QLabel>(showCard(booking), "lbDistance")->text(), c.shown);
    }
}

TEST_F(OfferCard, WithoutASoundDistanceTheDistanceIsEmpty)
{
    struct Case {
        const char *name;
        QString fromX, fromY;
        bool position;
    } cases[] = {
        {"no position yet", "34.7566", "113.6253", false},
        {"latitude not a number", "abc", "113.6253", true},
        {"longitude absent", "34.7566", QString(), true},
        {"latitude empty", "", "113.6253", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the position set in SetUp() or by the previous case, so that "no position yet"
        // really has none.
        LocationManager::reset();
        if (c.position)
            setDriverPosition(kDriverLatitude, kDriverLongitude);
        auto booking = sampleBooking();
        booking->fromX = c.fromX;
        booking->fromY = c.fromY;
        EXPECT_EQ(part<QLabel>(showCard(booking), "lbDistance")->text(), "");   // never the placeholder
    }
}

TEST_F(OfferCard, ThePassengerCountIsTheBookingsNumber)
{
    struct Case {
        qint64 num;
        QString shown;
    } cases[] = {{3, "此单乘客数:3人"}, {0, "此单乘客数:0人"}};
    // Zero is shown as a number like any other and does not blank the label.
    for (const Case &c : cases) {
        auto booking = sampleBooking();
        booking->num = c.num;
        EXPECT_EQ(part<QLabel>(showCard(booking), "lbMembers")->text(), c.shown);
    }
}

TEST_F(OfferCard, TheGrabsOutcomes)
{
    // How the message is chosen: a non-empty dri_name gives the fixed text about a closer driver,
    // whatever msg says. Otherwise msg is shown, even when it is empty, and the general failure
    // text appears only when msg is absent. A reply that is not JSON, or an HTTP error, gives that
    // general text too, even if the error's body says success.
    struct Case {
        const char *name;
        Reply reply;
        bool grabbed;
        QString shown;   // on the result view
    } cases[] = {
        {"success", Reply::json(R"({"success":true,"code":0,"msg":""})"), true, {}},
        {"taken by another", Reply::json(R"({"success":false,"msg":"订单已被抢","dri_name":"李师傅"})"), false, "有更近司机抢单"},
        {"refused with msg", Reply::json(R"({"success":false,"msg":"订单已取消","dri_name":""})"), false, "订单已取消"},
        {"refused with an empty msg", Reply::json(R"({"success":false,"msg":""})"), false, ""},
        {"refused with neither", Reply::json(R"({"success":false})"), false, "抢单失败"},
        {"not JSON", Reply{200, "<html>busy</html>", "text/html", {}, {}}, false, "抢单失败"},
        {"HTTP failure", Reply::json(R"({"success":true})", 500), false, "抢单失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(QStringLiteral("dri/getBk.shtml"), c.reply);
        // The service and the reports are shared by all cases, and each case expects exactly one
        // request.
        service().clearRequests();
        reports.clear();
        NewOrderView *card = showCard();
        tap(part(card, "btnCatchOrder"));
        EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Spinner);
        // Waits for either outcome, so a wrong one fails in the checks below and not as a timeout.
        ASSERT_TRUE(waitUntil([&] { return card->isHidden() || part(card, "lbResult")->isVisible(); }));
        EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);

        const auto sent = grabs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].form, (QList<QPair<QString, QString>>{{"bkId", "BK20261226001"}, {"token", "T-SESSION"}}));
        if (c.grabbed) {
            EXPECT_TRUE(card->isHidden());
            // The card has left the view's children but lives on, because cards still holds it;
            // that is why the pointer can be used here.
            EXPECT_EQ(card->parentWidget(), nullptr);
            EXPECT_FALSE(card->isVisible());
            EXPECT_EQ(reports, std::vector<bool>{true});
        } else {
            EXPECT_EQ(part<QLabel>(card, "lbResult")->text(), c.shown);
            EXPECT_EQ(card->parentWidget(), screen->view());
            EXPECT_TRUE(card->isVisible());
            // The callback speaks only of grabs that succeeded; a refusal stays on the card.
            EXPECT_TRUE(reports.empty());
        }
    }
}

TEST_F(OfferCard, ASuccessWithoutACallbackStillTakesTheCardAway)
{
    service().reply(QStringLiteral("dri/getBk.shtml"), Reply::success());
    NewOrderView *card = showCard(sampleBooking(), false);
    tap(part(card, "btnCatchOrder"));
    // There is no report to wait for, so the removal from the view is the sign that the reply was
    // handled.
    ASSERT_TRUE(waitUntil([&] { return card->parentWidget() == nullptr; }));
    EXPECT_TRUE(card->isHidden());
}

TEST_F(OfferCard, ATapWhileTheGrabRunsSendsNothingAndTheSuccessIsReportedOnce)
{
    HeldGrab held(service(), R"({"success":true})");
    NewOrderView *card = showCard();
    tap(part(card, "btnCatchOrder"));
    ASSERT_TRUE(waitUntil([&] { return grabs().size() == 1; }));
    tap(part(card, "btnCatchOrder"));
    // Called directly as well, since the tap reaches the button only if nothing lies over it. The
    // card itself has to refuse a second grab.
    card->btnCatchOrderOnClicked();
    // Gives a wrongly sent request time to reach the service; there is no event to wait for when
    // nothing should happen.
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(grabs().size(), 1u);

    held.release();
    ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
    // The card is already taken away, but the pointer still holds. A finished grab must not start
    // another.
    card->btnCatchOrderOnClicked();   // after the grab
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_EQ(grabs().size(), 1u);
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(OfferCard, ACardClosedWhileTheGrabRunsStaysHiddenAndReportsTheLateSuccessOnce)
{
    HeldGrab held(service(), R"({"success":true})");
    NewOrderView *card = showCard();
    tap(part(card, "btnCatchOrder"));
    ASSERT_TRUE(waitUntil([&] { return grabs().size() == 1; }));
    tap(part(card, "btnClose"));
    EXPECT_TRUE(card->isHidden());
    // Closing only hides the card and leaves it in the view; a successful grab is what removes it.
    EXPECT_EQ(card->parentWidget(), screen->view());

    held.release();
    ASSERT_TRUE(waitUntil([&] { return !reports.empty(); }));
    spinEventLoop(std::chrono::milliseconds(50));
    // The order was won although the card was closed, so the success has to be reported all the
    // same, and once.
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->parentWidget(), nullptr);
    EXPECT_EQ(grabs().size(), 1u);
}

TEST_F(OfferCard, ACardGoneBeforeTheReplyIsLeftAlone)
{
    HeldGrab held(service(), R"({"success":false,"msg":"订单已取消"})");
    tap(part(showCard(), "btnCatchOrder"));
    ASSERT_TRUE(waitUntil([&] { return grabs().size() == 1; }));
    // Drops the test's reference and so destroys the card while its request is still under way.
    // The late reply must not touch it.
    cards.clear();
    held.release();
    // With no card left to look at, the spinner going away is the sign that the reply was handled.
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Hidden; }));
    EXPECT_TRUE(reports.empty());
}

TEST_F(OfferCard, TheResultViewShowsTheMessageAndTheGrabButtonIsInert)
{
    NewOrderView *card = showCard();
    // Calls the result view directly, so nothing is sent and no earlier request can account for
    // what is checked here.
    card->showFailedWithMessage(QStringLiteral("有更近司机抢单"));
    layoutIfNeeded(card);
    EXPECT_EQ(part<QLabel>(card, "lbResult")->text(), "有更近司机抢单");
    for (const char *hidden : {"ivFrom", "ivTo", "lbFrom", "lbTo", "lbDistance", "ivPerson", "lbMembers"})
        EXPECT_FALSE(part(card, hidden)->isVisible()) << hidden;
    for (const char *shown : {"ivBg", "btnClose", "ivCenterIcon", "lbResult", "lbResultDriver", "btnCatchOrder"})
        EXPECT_TRUE(part(card, shown)->isVisible()) << shown;
    auto *grab = part<Button>(card, "btnCatchOrder");
    // The same image for the normal and the highlighted state, so a press changes nothing to be
    // seen.
    const QImage inert = imageNamed(QStringLiteral("m_qd_b")).toImage();
    EXPECT_EQ(grab->image(Button::State::Normal).toImage(), inert);
    EXPECT_EQ(grab->image(Button::State::Highlighted).toImage(), inert);

    QWidget *icon = part(card, "ivCenterIcon");
    EXPECT_EQ(icon->geometry().center(), part(card, "ivBg")->geometry().center());
    QWidget *result = part(card, "lbResult");
    EXPECT_EQ(result->width(), 200);
    EXPECT_EQ(result->geometry().bottom() + 1, icon->y() - 10);
    EXPECT_EQ(part(card, "lbResultDriver")->y(), icon->geometry().bottom() + 1 + 20);

    // A success is scripted so that a grab sent by mistake would be recorded and would remove the
    // card, which the checks below would notice.
    service().reply(QStringLiteral("dri/getBk.shtml"), Reply::success());
    tap(grab);
    spinEventLoop(std::chrono::milliseconds(50));
    EXPECT_TRUE(grabs().empty());
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);

    tap(part(card, "btnClose"));
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->parentWidget(), screen->view());
}

TEST_F(OfferCard, LongAddressesKeepTheDestinationBelowThePickUpAndEndWithAnEllipsis)
{
    const QString twoLines = QStringLiteral("河南省郑州市金水区花园路与农业路交叉口东北角国贸中心南门");
    const QString threeLines = twoLines + QStringLiteral("往北五十米公交站台旁边");
    const QString moreLines = twoLines + twoLines;
    // The names count lines as the labels wrap these texts. Three lines are the limit for an
    // address: threeLines still fits whole, and twoLines doubled does not.
    struct Case {
        const char *name;
        QString fromAddr, toAddr;
        bool cut;   // both shown on three lines ending in "…"; else whole
    } cases[] = {
        {"one line each", "郑州东站东广场", "开封市鼓楼广场", false},
        {"two lines each", twoLines, twoLines, false},
        {"three lines each", threeLines, threeLines, false},
        {"longer than three lines", moreLines, moreLines, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto booking = sampleBooking();
        booking->fromAddr = c.fromAddr;
        booking->toAddr = c.toAddr;
        // Nineteen digits, 9223372036854775807, so the passenger label cannot fit and its own
        // limit is tested along with the addresses.
        booking->num = std::numeric_limits<qint64>::max();
        NewOrderView *card = showCard(booking);
        auto *from = part<QLabel>(card, "lbFrom");
        auto *to = part<QLabel>(card, "lbTo");
        ASSERT_TRUE(from && to);
        for (QLabel *label : {from, to}) {
            SCOPED_TRACE(label->objectName().toStdString());
            // text() keeps the address as given; cuts and line breaks appear only in what
            // shownText() returns.
            EXPECT_EQ(label->text(), label == from ? c.fromAddr : c.toAddr);
            const QString shown = LabelElision::shownText(label);
            if (c.cut) {
                EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
                // Two line breaks make three lines, so the ellipsis comes on the last line allowed
                // and not earlier.
                EXPECT_EQ(shown.count(QLatin1Char('\n')), 2) << shown.toStdString();   // its three lines
            } else {
                EXPECT_EQ(shown, label->text());
            }
        }

        // The destination and its mark start below the pick-up text and never less than 40
        // below the pick-up mark; they end above the passenger count.
        const QRect fromMark = part(card, "ivFrom")->geometry();
        const QRect toMark = part(card, "ivTo")->geometry();
        // With short addresses the gap of 40 between the marks decides where the destination
        // starts; once the pick-up text reaches lower than that, the text pushes it down.
        EXPECT_GE(to->y(), from->geometry().bottom() + 1);
        EXPECT_EQ(toMark.y(), to->y());
        EXPECT_GE(toMark.y(), fromMark.bottom() + 1 + 40);
        EXPECT_LE(to->geometry().bottom(), part(card, "ivPerson")->y());
        // Both labels end at the same margin, 40 inside the image, whatever the length of their
        // text.
        for (QLabel *label : {from, to})
            EXPECT_EQ(label->geometry().right(), part(card, "ivBg")->geometry().right() - 40);
        // The largest passenger count ends inside the card image.
        auto *members = part<QLabel>(card, "lbMembers");
        EXPECT_LE(members->geometry().right(), part(card, "ivBg")->geometry().right() - 30);
        // The count is shortened like the addresses and does not run over the edge of the image.
        EXPECT_TRUE(LabelElision::shownText(members).endsWith(QStringLiteral("…")));
    }
}
