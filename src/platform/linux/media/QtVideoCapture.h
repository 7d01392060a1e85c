#pragma once

#include "platform/linux/MediaBackend.h"

#include <QObject>

#include <memory>

class QCamera;
class QCameraDevice;
class QMediaCaptureSession;
class QVideoSink;

namespace vantro {

// One running capture of a Qt Multimedia camera; its frames reach the handler on the
// main thread, and none after it is gone.
class QtVideoCapture : public MediaBackend::VideoCapture {
public:
    QtVideoCapture(const QCameraDevice &input, MediaBackend::FrameHandler frame);
    ~QtVideoCapture() override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QObject m_receiver;     // the frames' context on the main thread; last, so gone first
};

} // namespace vantro
