#pragma once

#include "platform/RecognisedCode.h"
#include "ui/BaseViewController.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace vantro {

class Camera;
class CameraPreviewView;
class ImageView;
class RepeatingTimer;

// The ride-ticket scanner: the camera's picture under a dimmed cover with a square scan
// window and a sweeping line; it hands the text of the first QR code it recognises to
// its opener and leaves its stack.
//
// Use: make one per ticket, set callback, push it (animated). callback runs at most
// once, on the main thread, with the decoded text (never empty), after the camera has
// stopped; right after it the scanner pops itself, animated. Nothing is delivered when
// the driver goes back, when the camera is refused or restricted (the alert
// "请打开相机权限设置"), when there is no camera (the alert "没有可用的相机"; in both
// cases the scanner goes back at once), nor from a frame still being read once the
// scanner has begun to leave.
class ScanBarCodeVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ScanBarCodeVC)
public:
    static constexpr int kScanLineSweepMs = 1500;

    ScanBarCodeVC();
    ~ScanBarCodeVC() override;

    std::function<void(const QString &text)> callback;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void updateViewConstraints() override;

private:
    void prepareScan();
    void refuse(const QString &title);
    void addCoverView();
    void startScanLineAnimation();
    void moveScanLine();
    void captureOutput(const RecognisedCodes &codes);
    void stopSession();

    // Made on first use, then kept.
    QWidget *vTop();
    QWidget *vLeft();
    QWidget *vRight();
    QWidget *vBottom();
    QWidget *vCenter();
    ImageView *ivScanLine();
    ImageView *ivFrame();

    QWidget *m_vTop = nullptr;
    QWidget *m_vLeft = nullptr;
    QWidget *m_vRight = nullptr;
    QWidget *m_vBottom = nullptr;
    QWidget *m_vCenter = nullptr;
    ImageView *m_ivScanLine = nullptr;
    ImageView *m_ivFrame = nullptr;

    std::shared_ptr<Camera> m_session;           // the capture session, once set up
    CameraPreviewView *m_previewLayer = nullptr;
    QMetaObject::Connection m_output;            // the screen receiving the reports
    bool m_running = false;                      // this screen's session runs
    bool m_delivered = false;

    std::shared_ptr<RepeatingTimer> m_scanLineTimer;
    QDateTime m_sweepStart;
};

} // namespace vantro
