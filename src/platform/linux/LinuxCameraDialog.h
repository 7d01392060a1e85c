#pragma once

#include "platform/linux/MediaBackend.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QLabel;

namespace vantro {

class MediaModule;

// The camera's live picture with a shutter and a cancel button; the photo is the
// frame on screen when the shutter is pressed.
class LinuxCameraDialog : public QDialog {
    Q_OBJECT
public:
    // False also when the media module cannot be loaded.
    static bool hasCamera(MediaModule &module);

    explicit LinuxCameraDialog(MediaModule &module, QWidget *parent = nullptr);
    ~LinuxCameraDialog() override;

    QImage photo() const { return m_photo; }

private:
    void showFrame(const QImage &frame);
    void takePhoto();

    QLabel *m_preview;
    QImage m_lastFrame;
    QImage m_photo;
    std::unique_ptr<MediaBackend::VideoCapture> m_capture;
};

} // namespace vantro
