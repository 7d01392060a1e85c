/*
 * Runs the camera until a code with text is recognised, hands that text to callback once and pops
 * the screen. prepareScan connects the camera's reports to captureOutput and starts it, or refuses
 * and leaves when there is no permission or no camera. Four dimmed panels surround a clear window
 * over the picture, and a timer sweeps a line down that window, independent of the recognition.
 * Delivery, disappearance and destruction all end in stopSession, where m_running lets the first
 * of them stop the camera and makes the others do nothing.
 */
#include "orders/ScanBarCodeVC.h"

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CameraPreviewView.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QColor>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kTopPanelHeight = 180;
// About 60 steps a second, enough for the line to seem to glide.
constexpr int kScanLineFrameMs = 16;

QWidget *namedView(QWidget *view, const char *name)
{
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

} // namespace

ScanBarCodeVC::ScanBarCodeVC() = default;

ScanBarCodeVC::~ScanBarCodeVC()
{
    // Covers a screen destroyed without having gone through viewDidDisappear.
    stopSession();
}

void ScanBarCodeVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("扫描"));
    prepareScan();
    addCoverView();
}

void ScanBarCodeVC::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // Started on each appearance, since viewDidDisappear throws the timer away.
    startScanLineAnimation();
}

void ScanBarCodeVC::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Leaving, by back or otherwise: a report still to come must not deliver.
    disconnect(m_output);
}

void ScanBarCodeVC::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    stopSession();
    if (m_scanLineTimer)
        m_scanLineTimer->stop();
    m_scanLineTimer.reset();
}

void ScanBarCodeVC::prepareScan()
{
    Camera &camera = *Platform::get().camera;
    // Not yet decided goes on as granted: the platform asks the driver itself.
    const Camera::AuthorizationStatus status = camera.authorizationStatus();
    if (status == Camera::AuthorizationStatus::Restricted || status == Camera::AuthorizationStatus::Denied)
        return refuse(QStringLiteral("请打开相机权限设置"));
    if (!camera.defaultInput())
        return refuse(QStringLiteral("没有可用的相机"));

    m_session = Platform::get().camera.shared();
    // The connection is kept so that it can be cut by itself, and it is made before start() so
    // that the first report is not missed.
    m_output = connect(m_session.get(), &Camera::codesRecognised, this, &ScanBarCodeVC::captureOutput);

    // The picture covers the view as it is now and is not resized later.
    m_previewLayer = new CameraPreviewView(*m_session, view());
    m_previewLayer->setObjectName(QStringLiteral("previewLayer"));
    m_previewLayer->setGeometry(view()->rect());
    // Puts the picture beneath its siblings, or it would hide the cover. The show() after it is
    // needed because Qt leaves a child hidden when it is added to a parent already visible.
    m_previewLayer->lower();
    m_previewLayer->show();

    m_session->start();
    // Records whether the start worked; if it did not, stopSession has nothing to stop.
    m_running = m_session->isRunning();
}

void ScanBarCodeVC::refuse(const QString &title)
{
    AlertController::showAlert(title, QString(), {QStringLiteral("确认")});
    navigationController()->popViewControllerAnimated(true);
}

void ScanBarCodeVC::addCoverView()
{
    // The line is added to the window before the frame, so the frame is drawn over it.
    addSubview(view(), vTop());
    addSubview(view(), vCenter());
    addSubview(view(), vLeft());
    addSubview(view(), vRight());
    addSubview(view(), vBottom());
    addSubview(vCenter(), ivScanLine());
    addSubview(vCenter(), ivFrame());
    updateViewConstraints();
}

void ScanBarCodeVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(vTop(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.t().me(0);
        m.h().me(kTopPanelHeight);
    });
    // The line picture's width sets both sides of the window. A picture 240 wide gives a window of
    // 240 by 240 that begins 180 below the top.
    const int side = ivScanLine()->sizeHint().width();
    vantro::updateConstraints(vCenter(), [this, side](ConstraintMaker &m) {
        m.t().e(GL::b(vTop()));
        m.cx().me(0);
        m.w().me(side);
        m.h().me(side);
    });
    // The side panels take what the centred window leaves: in a view 400 wide with a window of
    // 240, each gets 80.
    vantro::updateConstraints(vLeft(), [this](ConstraintMaker &m) {
        m.l().me(0);
        m.r().e(GL::l(vCenter()));
        m.t().e(GL::b(vTop()));
        m.b().me(0);
    });
    vantro::updateConstraints(vRight(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(vCenter()));
        m.r().me(0);
        m.t().e(GL::b(vTop()));
        m.b().me(0);
    });
    // Spans only the space between the side panels, which already reach the bottom, so the panels
    // do not overlap.
    vantro::updateConstraints(vBottom(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(vLeft()));
        m.r().e(GL::l(vRight()));
        m.t().e(GL::b(vCenter()));
        m.b().me(0);
    });
    // The start of the sweep. A later constraint update also puts the line back here, until the
    // next timer step moves it on.
    vantro::updateConstraints(ivScanLine(), [](ConstraintMaker &m) {
        m.cx().me(0);
        m.t().me(0);
    });
    vantro::updateConstraints(ivFrame(), [](ConstraintMaker &m) { m.e().me(0); });
}

void ScanBarCodeVC::startScanLineAnimation()
{
    // A repeated call replaces the running timer, so two never move the line at once.
    if (m_scanLineTimer)
        m_scanLineTimer->stop();
    m_sweepStart = Platform::get().clock->now();
    m_scanLineTimer = Platform::get().clock->repeating(kScanLineFrameMs, this, [this] { moveScanLine(); });
}

// One step of the linear sweep from the window's top edge to its bottom edge; at the
// end the line jumps back to the top and the next sweep begins.
void ScanBarCodeVC::moveScanLine()
{
    const QDateTime now = Platform::get().clock->now();
    // The position comes from the time passed, not from a count of steps, so late timer calls make
    // the line jump further but do not slow the sweep.
    qint64 elapsed = m_sweepStart.msecsTo(now);
    if (elapsed >= kScanLineSweepMs) {
        // What ran over the end is dropped: a step that comes 5 ms late starts the next sweep at
        // 0, not at 5.
        m_sweepStart = now;
        elapsed = 0;
    }
    // Multiplies before dividing, as the quotient alone would be 0 in whole numbers. In a window
    // 240 high, half the sweep time gives 120.
    const int top = int(vCenter()->height() * elapsed / kScanLineSweepMs);
    vantro::updateConstraints(ivScanLine(), [top](ConstraintMaker &m) { m.t().me(top); });
}

void ScanBarCodeVC::captureOutput(const RecognisedCodes &codes)
{
    // The first code with text wins; later reports are ignored even if they arrive before the
    // screen has gone.
    if (m_delivered)
        return;
    // A code without text is passed over; an empty report is ignored.
    const auto code = std::find_if(codes.begin(), codes.end(), [](const RecognisedCode &c) { return !c.text.isEmpty(); });
    if (code == codes.end())
        return;
    // Set before the callback, so a report that comes in while the callback runs is ignored.
    m_delivered = true;
    const QString text = code->text;
    const auto self = sharedFromThis();   // the opener may let go of the scanner in its callback
    disconnect(m_output);
    stopSession();
    // Called with the camera stopped but the scanner still on the stack, so an opener should not
    // expect to be the top screen yet. ResultVC only sends its request from here.
    if (callback)
        callback(text);
    navigationController()->popViewControllerAnimated(true);
}

void ScanBarCodeVC::stopSession()
{
    // After a scan this is reached from captureOutput, viewDidDisappear and the destructor in
    // turn; only the first call gets through to stop().
    if (m_running && m_session)
        m_session->stop();
    m_running = false;
}

QWidget *ScanBarCodeVC::vTop()
{
    if (!m_vTop)
        m_vTop = namedView(Child::viewWithColor(Theme::dimmed()), "vTop");
    return m_vTop;
}

QWidget *ScanBarCodeVC::vLeft()
{
    if (!m_vLeft)
        m_vLeft = namedView(Child::viewWithColor(Theme::dimmed()), "vLeft");
    return m_vLeft;
}

QWidget *ScanBarCodeVC::vRight()
{
    if (!m_vRight)
        m_vRight = namedView(Child::viewWithColor(Theme::dimmed()), "vRight");
    return m_vRight;
}

QWidget *ScanBarCodeVC::vBottom()
{
    if (!m_vBottom)
        m_vBottom = namedView(Child::viewWithColor(Theme::dimmed()), "vBottom");
    return m_vBottom;
}

QWidget *ScanBarCodeVC::vCenter()
{
    // Transparent, so the camera picture shows through between the dimmed panels.
    if (!m_vCenter)
        m_vCenter = namedView(Child::viewWithColor(Qt::transparent), "vCenter");
    return m_vCenter;
}

ImageView *ScanBarCodeVC::ivScanLine()
{
    if (!m_ivScanLine) {
        // Exchanging this picture also resizes the window, which takes its side from the picture's
        // width.
        m_ivScanLine = CZ::imageViewWithImageName(QStringLiteral("icon_s_line_640"));
        m_ivScanLine->setObjectName(QStringLiteral("ivScanLine"));
    }
    return m_ivScanLine;
}

ImageView *ScanBarCodeVC::ivFrame()
{
    if (!m_ivFrame) {
        m_ivFrame = CZ::imageViewWithImageName(QStringLiteral("box_s_640"));
        m_ivFrame->setObjectName(QStringLiteral("ivFrame"));
    }
    return m_ivFrame;
}

} // namespace vantro
