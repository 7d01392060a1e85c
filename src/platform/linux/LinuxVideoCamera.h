#pragma once

#include "platform/Camera.h"
#include "platform/linux/MediaBackend.h"
#include "platform/linux/QrModule.h"

#include <memory>

namespace vantro {

class MediaModule;

// The machine's first video input, through the media module, which loads the first time
// the input is asked for; without the module there is no input. Its frames' codes are
// read by the QR module. Always authorised: Qt
// 6.4 asks for no camera permission.
class LinuxVideoCamera : public Camera {
    Q_OBJECT
public:
    explicit LinuxVideoCamera(MediaModule &module, QrModule &codes = QrModule::shared());
    ~LinuxVideoCamera() override;

    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::Authorized; }
    std::optional<Input> defaultInput() const override;

protected:
    bool startCapture() override;
    void stopCapture() override;

private:
    MediaModule &m_module;
    std::unique_ptr<MediaBackend::VideoCapture> m_capture;
};

} // namespace vantro
