#include "home/HomeScreenTest.h"

#include "net/HttpUtil.h"
#include "orders/ResultVC.h"
#include "orders/ScanBarCodeVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressOverlay.h"
#include "support/BarcodeImages.h"
#include "support/FakeCamera.h"
#include "support/FakeReachability.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

// The addresses carry the booking's id, so a label tells which row it came from: "B2" gives
// "上车点B2".
std::shared_ptr<OMClientListData> tripRow(const char *bkId, bool inCar)
{
    auto row = std::make_shared<OMClientListData>();
    row->bkId = QString::fromLatin1(bkId);
    row->fromAddr = QStringLiteral("上车点") + row->bkId;
    row->toAddr = QStringLiteral("下车点") + row->bkId;
    row->isInCar = inCar;
    return row;
}

// Answers "dri/disc.shtml" only once released, so that a test can look at the screen
// while the redemption is on its way.
class HeldRedemption {
public:
    HeldRedemption(sandbox::StandIn &service, Reply reply)
    {
        // The handler holds its own reference to the flag, so it can still read it after this
        // object has gone.
        service.handle(QStringLiteral("dri/disc.shtml"),
                       [&service, open = m_open, reply](const RecordedRequest &) {
                           // Also ends when the service is stopping, so a test that fails before
                           // release() does not leave the handler waiting for good.
                           while (!*open && service.sleepUnlessStopping(std::chrono::milliseconds(5))) {
                           }
                           return reply;
                       });
    }
    void release() { *m_open = true; }

private:
    // Atomic because the handler waits on it while the test goes on and sets it from another
    // thread.
    std::shared_ptr<std::atomic<bool>> m_open = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

// The launched program with the trip's screens pushed over the home screen: a plain
// screen where the trip map stands, then the arrival screen; the scanner on the test
// camera.
class ArrivalScreen : public HomeScreen {
protected:
    void SetUp() override
    {
        HomeScreen::SetUp();
        // The cast fails unless the platform runs on the test camera, which showTicket() needs for
        // pushing frames.
        camera = std::dynamic_pointer_cast<FakeCamera>(Platform::get().camera.shared());
        ASSERT_TRUE(camera);
        service().reply("dri/disc.shtml", Reply::json(R"({"success":true,"msg":"验证成功"})"));
        service().reply("dri/stop.shtml", Reply::success());
        launch();
    }

    void open(QList<std::shared_ptr<OMClientListData>> rows)
    {
        arrival = std::make_shared<ResultVC>();
        arrival->clientDatas = std::move(rows);
        // This puts the arrival screen at index 2 of the stack, so an exit to the home screen has
        // to go back past two screens, not one.
        delegate->ncRoot()->pushViewController(std::make_shared<BaseViewController>(), true);
        delegate->ncRoot()->pushViewController(arrival, true);
        settle();
        layoutIfNeeded(arrival->view());
    }

    // The trip as the home screen hands it on: its own rows, the booking picked up.
    void openFromHome()
    {
        loadRows(rows({row("B1")}));
        // The rows are shared, so this marks the home screen's own row, and open() gets the same
        // objects.
        home->clientInfo->data.front()->isInCar = true;
        open(home->clientInfo->data);
    }

    // Null when the screen has no child of that name and type; the layout test uses this to show
    // that there is no back button.
    template <class View = QWidget>
    View *part(const char *name) const
    {
        return arrival->findChild<View *>(QString::fromLatin1(name));
    }

    QString label(const char *name) const { return part<QLabel>(name)->text(); }

    // Taps "扫描"; answers the scanner it opened.
    std::shared_ptr<ScanBarCodeVC> openScanner()
    {
        tap(part("btnScan"));
        settle();
        // Null when something other than a scanner is on top, so callers check the result first.
        return std::dynamic_pointer_cast<ScanBarCodeVC>(top());
    }

    // Holds a ticket up to the camera of the scanner on display until it is read.
    void showTicket(const QString &text)
    {
        const QImage frame = cameraFrame({{qrCodeImage(text), QPoint(520, 220)}});
        ASSERT_TRUE(camera->isRunning());
        // The camera stopping is the sign that the ticket was read, so it has to be running
        // beforehand or the wait would succeed at once.
        ASSERT_TRUE(waitUntil([&] {
            camera->push(frame);   // again when the decoder was busy with an earlier one
            return !camera->isRunning();
        }));
        // Lets the scanner leave, so that the caller finds the arrival screen on top again.
        settle();
    }

    // A failed ASSERT ends this helper but not the test that called it.
    void scan(const QString &text)
    {
        ASSERT_TRUE(openScanner());
        showTicket(text);
    }

    std::vector<RecordedRequest> redemptions() const { return service().requestsTo("dri/disc.shtml"); }

    // A request of its own through the request path, there and back: one sent before
    // it has reached the service by then.
    void roundTrip()
    {
        bool done = false;
        // Success and failure both count as done: what matters is that the request came back, not
        // what it said.
        HttpUtil::instance().startNormalAsyncAction<BaseModel>(
            url("sys/none.shtml"), {}, [&](std::shared_ptr<BaseModel>) { done = true; },
            [&](const QString &) { done = true; }, HttpRequestType::Post, false);
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    std::shared_ptr<FakeCamera> camera;
    // Replaced by open(), so part() and label() look at the screen opened last.
    std::shared_ptr<ResultVC> arrival;
};

TEST_F(ArrivalScreen, LaysOutTheCardTheScanTitleAndTheButtonsWithoutABackButton)
{
    open({tripRow("B1", true)});
    EXPECT_EQ(arrival->view()->objectName(), "ResultVC");
    EXPECT_EQ(arrival->title(), "到达付款");
    EXPECT_EQ(delegate->ncRoot()->navigationBar()->title(), "到达付款");
    ASSERT_TRUE(arrival->leftBarItem());
    // An empty item of no size stands where a back button would be, so the item exists but shows
    // nothing.
    EXPECT_EQ(arrival->leftBarItem()->view()->size(), QSize(0, 0));
    EXPECT_TRUE(arrival->leftBarItem()->view()->children().isEmpty());
    EXPECT_FALSE(part("bt_back"));
    EXPECT_EQ(ViewLayer::backgroundColor(arrival->view()), QColor(238, 237, 236));

    const int width = arrival->view()->width();
    const int height = arrival->view()->height();
    const QRect card = part("vBg")->geometry();
    // One pixel beyond the screen on both sides, which keeps the card's side edges out of sight: a
    // width of 375 gives a card of 377 starting at -1.
    EXPECT_EQ(card, QRect(-1, 10, width + 2, 180));
    const QRect from = part("ivFrom")->geometry(), to = part("ivTo")->geometry();
    const QRect divider = part("vLine1")->geometry();
    EXPECT_EQ(from.topLeft(), QPoint(20, 25));
    // QRect::bottom() and right() are the last pixel inside, so adding 11 leaves a gap of 10: with
    // bottom() at 44 the next item starts at 55, and 45 to 54 stay free.
    EXPECT_EQ(divider, QRect(QPoint(20, from.bottom() + 11), QPoint(width - 21, from.bottom() + 11)));
    EXPECT_EQ(to.topLeft(), QPoint(20, divider.bottom() + 11));
    EXPECT_EQ(part("lbFrom")->x(), from.right() + 11);
    // QRect::center() is a whole pixel, so an odd and an even height can differ by one.
    EXPECT_NEAR(part("lbFrom")->geometry().center().y(), from.center().y(), 1);
    EXPECT_EQ(part("lbTo")->x(), to.right() + 11);
    EXPECT_NEAR(part("lbTo")->geometry().center().y(), to.center().y(), 1);
    EXPECT_EQ(part<QLabel>("lbTo")->palette().color(QPalette::WindowText), QColor(255, 105, 0));

    const QRect title = part("lbScanTitle")->geometry();
    EXPECT_EQ(label("lbScanTitle"), "扫描乘车券");
    EXPECT_EQ(title.top(), to.bottom() + 21);
    EXPECT_NEAR(title.center().x(), width / 2.0, 1);
    const QRect left = part("vLineL")->geometry(), right = part("vLineR")->geometry();
    EXPECT_EQ(left.height(), 1);
    EXPECT_EQ(left.left(), 50);
    EXPECT_EQ(left.right() + 11, title.left());
    EXPECT_EQ(right.left(), title.right() + 11);
    // With the 1 added back, the line ends 50 pixels short of the edge, like the left one: at a
    // width of 375, right() is 324.
    EXPECT_EQ(right.right() + 1, width - 50);
    EXPECT_NEAR(left.center().y(), title.center().y(), 1);

    EXPECT_EQ(part("btnScan")->geometry(), QRect(10, title.bottom() + 11, width - 20, 40));
    const QRect stop = part("btnStop")->geometry(), carryOn = part("btnContinue")->geometry();
    EXPECT_EQ(stop.left(), 10);
    EXPECT_EQ(stop.bottom() + 1, height - 10);
    EXPECT_EQ(carryOn.right() + 1, width - 10);
    EXPECT_EQ(carryOn.bottom() + 1, height - 10);
    // Margins and gap take 30 pixels, and the rest need not halve evenly: 375 leaves 345, so one
    // button may be a pixel wider.
    EXPECT_NEAR(stop.width(), carryOn.width(), 1);
    EXPECT_EQ(stop.height(), 40);
    EXPECT_EQ(carryOn.height(), 40);
    EXPECT_EQ(stop.right() + 11, carryOn.left());
    EXPECT_EQ(part<Button>("btnScan")->title(), "扫描");
    EXPECT_EQ(part<Button>("btnStop")->title(), "收车");
    EXPECT_EQ(part<Button>("btnContinue")->title(), "完成,继续接单");
    EXPECT_EQ(ViewLayer::backgroundColor(part("btnContinue")), QColor(255, 105, 0));
    EXPECT_EQ(ViewLayer::backgroundColor(part("btnStop")), Theme::themeGreen());
}

TEST_F(ArrivalScreen, TheCardShowsTheTripsFirstRowAndEveryTicketGoesWithItsBooking)
{
    logIn(QStringLiteral("T-1"));
    // The booking is that of the first row in the car, or of the first row when none is: with B1
    // still waiting and B2 and B3 in the car, B2 is shown and sent.
    struct Case {
        const char *name;
        QList<std::shared_ptr<OMClientListData>> rows;
        QString from, to, bkId;   // no booking: nothing is sent
    } cases[] = {
        {"the first picked up is not the first row",
         {tripRow("B1", false), tripRow("B2", true), tripRow("B3", true)}, "上车点B2", "下车点B2", "B2"},
        {"none picked up", {tripRow("B1", false), tripRow("B2", false)}, "上车点B1", "下车点B1", "B1"},
        {"no rows", {}, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's service lasts through all the cases, so without this the count of 2 would
        // include earlier tickets.
        service().clearRequests();
        open(c.rows);
        EXPECT_EQ(label("lbFrom"), c.from);
        EXPECT_EQ(label("lbTo"), c.to);

        // Two passengers' tickets, one booking.
        for (const QString &ticket : {QStringLiteral("TK-A"), QStringLiteral("TK-B")}) {
            scan(ticket);
            EXPECT_EQ(top(), arrival);
            if (!c.bkId.isEmpty()) {
                ASSERT_TRUE(waitUntil([&] { return boxText() == "验证成功"; }));
                // The box must go before the second ticket, or boxText() would match the first
                // answer and the wait would prove nothing.
                QTAlertViewUtil::instance().dismiss();
            }
        }
        roundTrip();
        const auto sent = redemptions();
        if (c.bkId.isEmpty()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
        } else {
            ASSERT_EQ(sent.size(), 2u);
            // Ticket, full stop, booking: "TK-A.B2" in the first case.
            EXPECT_EQ(sent[0].field("sn"), "TK-A." + c.bkId);
            EXPECT_EQ(sent[1].field("sn"), "TK-B." + c.bkId);
        }
        // Takes the stack back to the home screen, so the next open() does not pile onto this
        // trip.
        delegate->ncRoot()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(ArrivalScreen, ARedemptionSendsTheTicketAsReadWithTheSessionAndShowsEachAnswer)
{
    logIn(QStringLiteral("T-1"));
    open({tripRow("B7", true)});
    const QString ticket = QStringLiteral(" TK.7f3a 9c ");   // untrimmed, full stops of its own
    scan(ticket);
    ASSERT_TRUE(waitUntil([&] { return boxText() == "验证成功"; }));
    auto sent = redemptions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The spaces are encoded rather than trimmed, and the ticket's own full stop stays, so the
    // booking follows the last one: " TK.7f3a 9c " with B7 gives %20TK.7f3a%209c%20.B7. The
    // session token goes out under two names.
    EXPECT_EQ(sent[0].body, "dToken=T-1&sn=%20TK.7f3a%209c%20.B7&token=T-1");
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);

    // The same ticket again goes out again; the refusal is shown like an answer.
    service().reply("dri/disc.shtml", Reply::json(R"({"success":false,"code":1,"msg":"该乘车券已使用"})"));
    pressDone();
    scan(ticket);
    ASSERT_TRUE(waitUntil([&] { return boxText() == "该乘车券已使用"; }));
    sent = redemptions();
    ASSERT_EQ(sent.size(), 2u);
    // The same body twice shows that the screen does not hold back a ticket it has sent before;
    // the refusal comes from the service.
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(top(), arrival);
    EXPECT_TRUE(part("btnScan")->isEnabled());
}

TEST_F(ArrivalScreen, TheSpinnerShowsAtTheTicketAndClosesOnceTheScannerHasGoneBeforeTheAnswer)
{
    HeldRedemption held(service(), Reply::json(R"({"success":true,"msg":"验证成功"})"));
    logIn(QStringLiteral("T-1"));
    open({tripRow("B1", true)});
    const auto scanner = openScanner();
    ASSERT_TRUE(scanner);
    // Stays empty if the callback does not run, which then fails the comparison instead of passing
    // on a default mode.
    std::optional<ProgressOverlay::Mode> atTicket;
    // Wraps the screen's own callback, copied by the capture before it is replaced. The mode is
    // noted right after delivery because the spinner is hidden again by the time showTicket()
    // returns.
    scanner->callback = [&, delivered = scanner->callback](const QString &text) {
        delivered(text);
        atTicket = ProgressOverlay::mode();
    };
    showTicket(QStringLiteral("TK1"));
    EXPECT_EQ(atTicket, ProgressOverlay::Mode::Spinner);
    EXPECT_EQ(top(), arrival);
    // The request has arrived but its answer is still held, so the spinner's closing cannot be due
    // to the answer.
    ASSERT_TRUE(waitUntil([&] { return redemptions().size() == 1; }));
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Hidden);
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());

    held.release();
    EXPECT_TRUE(waitUntil([&] { return boxText() == "验证成功"; }));
}

TEST_F(ArrivalScreen, AFailedRedemptionShowsTheRequestPathsTextAndTheScreenStaysAsItWas)
{
    logIn(QStringLiteral("T-1"));
    open({tripRow("B1", true)});

    // A transport or HTTP error, after the scanner has gone.
    HeldRedemption held(service(), Reply::json(R"({"success":true,"msg":"验证成功"})", 500));
    scan(QStringLiteral("TK1"));
    ASSERT_TRUE(waitUntil([&] { return redemptions().size() == 1; }));
    // Released after scan() has returned, since the scanner's leaving closes the overlay and could
    // take the error with it.
    held.release();
    // The body claims success, but the status of 500 decides: the text goes to the overlay and no
    // box opens.
    ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
    EXPECT_EQ(ProgressOverlay::text(), "服务器异常,请重试");
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());

    // No network: nothing is sent.
    reachability().setReachable(false);
    arrival->tryFetchClientCode(QStringLiteral("TK2"), QStringLiteral("B1"));
    // No wait is needed here: the error is up by the time the call returns.
    EXPECT_EQ(ProgressOverlay::mode(), ProgressOverlay::Mode::Error);
    EXPECT_EQ(ProgressOverlay::text(), "当前网络不可用");
    reachability().setReachable(true);
    roundTrip();
    // Still the one request for TK1: TK2 was dropped, not kept back until the network returned.
    EXPECT_EQ(redemptions().size(), 1u);
    EXPECT_EQ(top(), arrival);
    EXPECT_EQ(label("lbFrom"), "上车点B1");
}

TEST_F(ArrivalScreen, WithoutASessionATicketGoesWithoutTokensAndTheAnswerShows)
{
    service().reply("dri/disc.shtml", Reply::json(R"({"success":false,"msg":"对不起用户已经过期，请登录后重新操作"})"));
    open({tripRow("B1", true)});
    scan(QStringLiteral("TK1"));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "对不起用户已经过期，请登录后重新操作"; }));
    const auto sent = redemptions();
    ASSERT_EQ(sent.size(), 1u);
    // Without a session the token fields are left out altogether, not sent empty.
    EXPECT_EQ(sent[0].body, "sn=TK1.B1");
}

TEST_F(ArrivalScreen, BothExitsReturnToTheHomeScreenWhichEndsTheShiftOrReloads)
{
    struct Case {
        const char *button;
        const char *sent;      // what the home screen then sends
    } cases[] = {
        {"btnStop", "dri/stop.shtml"},
        {"btnContinue", "dri/unComplete.shtml"},
    };
    logIn(QStringLiteral("T-1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // The home screen still holds the trip's booking: "收车" goes on all the same.
        openFromHome();
        // Starts on duty, so that going off duty after "收车" shows as a change.
        home->isCenterOn = true;
        // Comes after openFromHome(), so that whatever loading the rows sent is not counted as the
        // exit's request.
        service().clearRequests();

        const bool stop = QByteArray(c.button) == "btnStop";
        // Remembers the list from before the tap; a reload shows as clientInfo no longer being
        // this one.
        const auto held = home->clientInfo;
        tap(part(c.button));
        // Checked before settle(), because the tap itself empties the list without waiting for the
        // service.
        if (stop) {
            EXPECT_FALSE(home->clientInfo);   // the list emptied at once
        }
        settle();
        EXPECT_EQ(delegate->ncRoot()->viewControllers().size(), 1u);
        EXPECT_EQ(top(), home);
        ASSERT_TRUE(waitForRequests(c.sent, 1));
        EXPECT_EQ(service().requestsTo(QString::fromLatin1(c.sent))[0].field("token"), "T-1");
        if (stop) {
            EXPECT_TRUE(waitUntil([&] { return !home->isCenterOn; }));   // off duty
        } else {
            EXPECT_TRUE(waitUntil([&] { return home->clientInfo != held; }));   // reloaded
        }
        roundTrip();
        EXPECT_EQ(requests(c.sent), 1u);
    }
}

TEST_F(ArrivalScreen, ADoubleTapOpensOneScannerAndLeavesOnce)
{
    logIn(QStringLiteral("T-1"));
    openFromHome();
    // Both taps land before the display has moved on.
    auto *scanButton = part<Button>("btnScan");
    scanButton->click();
    scanButton->click();
    settle();
    const auto stack = delegate->ncRoot()->viewControllers();
    // Home, plain screen, arrival and one scanner; a second scanner would make five.
    EXPECT_EQ(stack.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScanBarCodeVC>(stack.back()));
    EXPECT_EQ(stack[2], arrival);
    delegate->ncRoot()->popViewControllerAnimated(false);
    settle();

    struct Case {
        const char *button;
        const char *sent;
    } cases[] = {
        {"btnStop", "dri/stop.shtml"},
        {"btnContinue", "dri/unComplete.shtml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // The first case still has the arrival screen left under the popped scanner. Its exit
        // leads home, so the second case opens a new trip.
        if (top() != arrival)
            openFromHome();
        service().clearRequests();
        auto *button = part<Button>(c.button);
        button->click();
        button->click();
        settle();
        EXPECT_EQ(top(), home);
        ASSERT_TRUE(waitForRequests(c.sent, 1));
        roundTrip();
        // The second click neither sends the request again nor disturbs the return to the home
        // screen.
        EXPECT_EQ(requests(c.sent), 1u);
    }
}
