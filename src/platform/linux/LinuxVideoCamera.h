#pragma once

#include "platform/Camera.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace vantro {

// The machine's first video input through Qt Multimedia. Always authorised: Qt 6.4 asks
// for no camera permission.
class LinuxVideoCamera : public Camera {
    Q_OBJECT
public:
    LinuxVideoCamera();
    ~LinuxVideoCamera() override;

    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::Authorized; }
    std::optional<Input> defaultInput() const override;

protected:
    bool startCapture() override;
    void stopCapture() override;

private:
    void frameChanged(const QVideoFrame &frame);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
};

} // namespace vantro
