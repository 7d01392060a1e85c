#pragma once

#include <QDialog>
#include <QImage>

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace vantro {

// The camera's live picture with a shutter and a cancel button; the photo is the
// frame on screen when the shutter is pressed.
class LinuxCameraDialog : public QDialog {
    Q_OBJECT
public:
    static bool hasCamera();

    explicit LinuxCameraDialog(QWidget *parent = nullptr);
    ~LinuxCameraDialog() override;

    QImage photo() const { return m_photo; }

private:
    void showFrame(const QVideoFrame &frame);
    void takePhoto();

    QMediaCaptureSession *m_session;
    QCamera *m_camera;
    QVideoSink *m_sink;
    QLabel *m_preview;
    QImage m_lastFrame;
    QImage m_photo;
};

} // namespace vantro
