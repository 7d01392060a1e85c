/*
 * Drives the ticket scanner through a navigation window and a test camera. The fixture pushes the
 * scanner over an opener, feeds it rendered frames and records what its callback receives,
 * together with the state of the stack and the camera at that moment. Tests call openScanner()
 * first, then show() or direct camera reports, and then check the recorded texts. They cover
 * delivery, reports to be passed over, a refused or absent camera, leaving early, layout and the
 * timing of the moving line.
 */
#include "orders/ScanBarCodeVC.h"
#include "platform/Camera.h"
#include "platform/Platform.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CameraPreviewView.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "support/BarcodeImages.h"
#include "support/FakeCamera.h"
#include "support/ManualClock.h"
#include "support/NavigationWindowTest.h"
#include "ui/BaseViewController.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

using namespace vantro;
using namespace vantro::test;

namespace {

// The screen that opens the scanner, as the arrival screen does.
class Opener : public BaseViewController {
public:
    Opener(const QString &, QStringList &) {}
};

// Where a 1280 x 720 frame shows through the scan window of the phone's view
// (aspect fill) and where it does not show at all (cut off at the left).
const QPoint kInTheWindow(520, 220);
const QPoint kOffTheView(20, 20);

QImage ticketFrame(const QString &text, QPoint at = kInTheWindow)
{
    return cameraFrame({{qrCodeImage(text), at}});
}

} // namespace

// The scanner pushed over the opener, on the test camera; what it delivers is logged.
class TicketScanner : public NavigationWindowTest<Opener> {
protected:
    void SetUp() override
    {
        NavigationWindowTest<Opener>::SetUp();
        camera = std::dynamic_pointer_cast<FakeCamera>(Platform::get().camera.shared());
        ASSERT_TRUE(camera);
        // Counts empty reports too, so show() can tell that a frame without a code has been read.
        QObject::connect(camera.get(), &Camera::codesRecognised, camera.get(), [this] { ++reports; });
    }

    void TearDown() override
    {
        for (AlertController *alert : window->findChildren<AlertController *>())
            delete alert;
        scanner.reset();
        NavigationWindowTest<Opener>::TearDown();
    }

    // Each call replaces the fixture's scanner with a new one. The callback is set before the
    // push, so no delivery can come too early to be logged. The fixture's own reference keeps the
    // scanner's view readable after a pop.
    void openScanner()
    {
        scanner = std::make_shared<ScanBarCodeVC>();
        scanner->callback = [this](const QString &text) {
            delivered << text;
            // Taken inside the callback because the order matters: the camera must already be
            // stopped while the scanner is still on top. Checked after the pop, the order could no
            // longer be told.
            stillOnTop.push_back(nav->topViewController() == scanner && !camera->isRunning());
        };
        nav->pushViewController(scanner, true);
        settle();
    }

    bool scannerShown() const { return nav->topViewController() == scanner; }

    // A frame through the decoder, and the camera's report of it.
    void show(const QImage &frame)
    {
        // The wait ends on a new report or on a stopped camera, since a delivered code stops it.
        // With a count of 2 on entry, the frame is pushed again until the count passes 2.
        const int before = reports;
        ASSERT_TRUE(waitUntil([&] {
            camera->push(frame);   // again when the decoder was busy with an earlier one
            return reports > before || !camera->isRunning();
        }));
        settle();
    }

    template <class View = QWidget>
    View *part(const char *name) const
    {
        // Null when no child has both this object name and the type View; the permission test uses
        // that to show that no preview exists.
        return scanner->view()->findChild<View *>(QString::fromLatin1(name));
    }

    std::shared_ptr<FakeCamera> camera;
    std::shared_ptr<ScanBarCodeVC> scanner;
    int reports = 0;
    QStringList delivered;
    std::vector<bool> stillOnTop;   // at each delivery: scanner on top, camera stopped
};

TEST_F(TicketScanner, DeliversTheFirstQrCodeOnceWithTheCameraStoppedAndGoesBack)
{
    openScanner();
    EXPECT_EQ(scanner->title(), QStringLiteral("扫描"));
    ASSERT_TRUE(camera->isRunning());

    const QString ticket = QStringLiteral(" TK7f3a9c.BK20261226001 ");   // untrimmed, as read
    show(ticketFrame(ticket));
    EXPECT_EQ(delivered, QStringList{ticket});
    EXPECT_EQ(stillOnTop, std::vector<bool>{true});
    EXPECT_FALSE(camera->isRunning());
    EXPECT_EQ(nav->topViewController(), a);

    // Whatever comes after is ignored.
    camera->start();
    // The fixture still holds the popped scanner, so this shows that a living scanner no longer
    // delivers, not merely that it was destroyed.
    show(ticketFrame(QStringLiteral("again")));
    EXPECT_EQ(delivered.size(), 1);
    camera->stop();
}

TEST_F(TicketScanner, OfTwoCodesInOneFrameDeliversTheFirstOfTheReport)
{
    openScanner();
    // The texts name the expected order in the report, not that of drawing: "first" is drawn last
    // but lies higher and further left, at (300, 60) against (560, 440).
    show(cameraFrame({{qrCodeImage(QStringLiteral("second")), QPoint(560, 440)},
                      {qrCodeImage(QStringLiteral("first")), QPoint(300, 60)}}));
    EXPECT_EQ(delivered, QStringList{QStringLiteral("first")});
}

TEST_F(TicketScanner, ACodeOutsideTheScanWindowIsRecognisedToo)
{
    openScanner();
    show(ticketFrame(QStringLiteral("corner"), kOffTheView));
    EXPECT_EQ(delivered, QStringList{QStringLiteral("corner")});
}

TEST_F(TicketScanner, OtherBarCodesFramesWithoutACodeAndCodesWithoutTextAreNotDelivered)
{
    openScanner();
    show(cameraFrame({{code128Image(QStringLiteral("TK7f3a9c.BK20261226001")), kInTheWindow}}));
    show(cameraFrame());
    camera->report({});
    camera->report({{QString(), QRect(500, 200, 200, 200)}});
    // Two frames through the decoder and two direct reports make 4. Frames without a usable code
    // are reported as well, so the empty log below is the scanner's choice and not a silent
    // camera.
    EXPECT_EQ(reports, 4);
    EXPECT_TRUE(delivered.isEmpty());
    EXPECT_TRUE(scannerShown());
    EXPECT_TRUE(camera->isRunning());

    // Scanning goes on; a code without text before a good one is passed over.
    camera->report({{QString(), QRect(0, 0, 10, 10)}, {QStringLiteral("TK2.BK1"), QRect(20, 0, 10, 10)}});
    settle();
    EXPECT_EQ(delivered, QStringList{QStringLiteral("TK2.BK1")});
}

TEST_F(TicketScanner, WithoutPermissionOrCameraAlertsAndGoesBackAtOnceWithoutCapturing)
{
    struct Case {
        Camera::AuthorizationStatus status;
        bool hasInput;
        QString alert;
    } cases[] = {
        {Camera::AuthorizationStatus::Denied, true, QStringLiteral("请打开相机权限设置")},
        {Camera::AuthorizationStatus::Restricted, true, QStringLiteral("请打开相机权限设置")},
        {Camera::AuthorizationStatus::Authorized, false, QStringLiteral("没有可用的相机")},
        {Camera::AuthorizationStatus::NotDetermined, false, QStringLiteral("没有可用的相机")},
    };
    // The cases share one camera, so each sets both status and input anew. The start count is not
    // reset between them, so it must stay 0 throughout.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alert.toStdString());
        camera->status = c.status;
        if (c.hasInput)
            camera->input = Camera::Input{QStringLiteral("fake:0"), QStringLiteral("Test camera")};
        else
            camera->input.reset();
        openScanner();
        EXPECT_EQ(nav->topViewController(), a);
        EXPECT_EQ(camera->starts, 0);
        EXPECT_FALSE(part<CameraPreviewView>("previewLayer"));

        // The QPointer turns null when the alert is destroyed, which the wait after the click
        // looks for. An alert left over could be found in place of the next case's.
        QPointer<AlertController> alert = window->findChild<AlertController *>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), c.alert);
        EXPECT_EQ(alert->message(), QString());
        EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("确认")});
        clickOn(alert->button(0));
        EXPECT_TRUE(waitUntil([&] { return alert.isNull(); }));
        EXPECT_EQ(nav->topViewController(), a);
        EXPECT_TRUE(delivered.isEmpty());
    }
}

TEST_F(TicketScanner, NotYetDecidedScansAsIfGranted)
{
    camera->status = Camera::AuthorizationStatus::NotDetermined;
    openScanner();
    EXPECT_TRUE(scannerShown());
    EXPECT_FALSE(window->findChild<AlertController *>());
    ASSERT_TRUE(camera->isRunning());
    show(ticketFrame(QStringLiteral("TK1.BK1")));
    EXPECT_EQ(delivered, QStringList{QStringLiteral("TK1.BK1")});
}

TEST_F(TicketScanner, BackBeforeACodeDeliversNothingAlsoFromAFrameStillBeingRead)
{
    openScanner();
    camera->holdDecoding();
    // Pushed directly, because show() would wait for a report and none comes while decoding is
    // held.
    camera->push(ticketFrame(QStringLiteral("TK1.BK1")));
    clickOn(scanner->leftBarItem()->view());
    settle();
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_FALSE(camera->isRunning());
    camera->releaseDecoding();

    // The camera runs again (the next scanner, say) and reads a frame of its own: the
    // held one has then been read and its report handled.
    camera->start();
    show(cameraFrame());
    EXPECT_TRUE(delivered.isEmpty());
    camera->stop();
}

TEST_F(TicketScanner, ShowsThePictureUnderADimmedCoverWithASquareWindow)
{
    openScanner();
    const QImage frame = cameraFrame();
    show(frame);
    auto *preview = part<CameraPreviewView>("previewLayer");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->frame(), frame);
    EXPECT_EQ(scanner->view()->children().indexOf(preview), 0);   // beneath everything
    EXPECT_EQ(preview->geometry().topLeft(), QPoint(0, 0));
    EXPECT_GE(preview->width(), scanner->view()->width());

    layoutIfNeeded(scanner->view());
    const QRect root = scanner->view()->rect();
    const QRect top = part("vTop")->geometry(), centre = part("vCenter")->geometry();
    const QRect left = part("vLeft")->geometry(), right = part("vRight")->geometry();
    const QRect bottom = part("vBottom")->geometry();
    const int side = part<ImageView>("ivScanLine")->image().width();
    EXPECT_EQ(top, QRect(0, 0, root.width(), 180));
    EXPECT_EQ(centre.size(), QSize(side, side));
    EXPECT_EQ(centre.top(), 180);
    EXPECT_NEAR(centre.center().x(), root.center().x(), 1);
    // A QRect built from two points includes both corners: with centre.left() at 60, the left
    // strip ends at x = 59. The side strips run down to the bottom edge and the bottom piece fills
    // the gap between them, so the five areas cover the view without overlap.
    EXPECT_EQ(left, QRect(QPoint(0, 180), QPoint(centre.left() - 1, root.bottom())));
    EXPECT_EQ(right, QRect(QPoint(centre.right() + 1, 180), QPoint(root.right(), root.bottom())));
    EXPECT_EQ(bottom, QRect(QPoint(left.right() + 1, centre.bottom() + 1), QPoint(right.left() - 1, root.bottom())));
    EXPECT_EQ(part<ImageView>("ivFrame")->geometry(), QRect(QPoint(0, 0), centre.size()));
}

// The clock is moved by hand: 750 ms is half a sweep, 1490 ms leaves 10/1500 of the way (2 pixels
// of 300), and 1520 ms is just into the second sweep. At 2270 ms the line is near the middle
// again, with a wider tolerance for the exact moment of the restart.
TEST_F(TicketScanner, TheScanLineSweepsDownIn1500MsRestartsAtTheTopAndStopsWhenGone)
{
    openScanner();
    ImageView *line = part<ImageView>("ivScanLine");
    auto lineTop = [&] {
        layoutIfNeeded(scanner->view());
        return line->y();
    };
    const int side = part("vCenter")->height();
    EXPECT_EQ(lineTop(), 0);
    clock().advance(750);
    EXPECT_NEAR(lineTop(), side / 2, 4);
    clock().advance(740);
    EXPECT_GT(lineTop(), side - 10);
    clock().advance(30);   // the sweep ended: from the top again
    EXPECT_LT(lineTop(), 10);
    clock().advance(750);
    EXPECT_NEAR(lineTop(), side / 2, 8);

    nav->popViewControllerAnimated(false);
    settle();
    const int stoppedAt = lineTop();
    clock().advance(500);
    // A sweep still running would have moved the line by a third of its way in 500 ms.
    EXPECT_EQ(lineTop(), stoppedAt);
}
