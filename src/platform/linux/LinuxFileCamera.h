#pragma once

#include "platform/Camera.h"

#include <QString>

#include <memory>

namespace vantro {

class RepeatingTimer;

// A camera whose picture is an image file, read anew every 200 ms on the platform's
// clock (and once at the start), so that the next ticket can be put there while the
// program runs. A missing or unreadable file gives no frame. Always authorised.
class LinuxFileCamera : public Camera {
    Q_OBJECT
public:
    static constexpr int kFrameIntervalMs = 200;

    explicit LinuxFileCamera(QString path);
    ~LinuxFileCamera() override;

    QString path() const { return m_path; }

    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::Authorized; }
    std::optional<Input> defaultInput() const override;

protected:
    bool startCapture() override;
    void stopCapture() override;

private:
    void readFrame();

    QString m_path;
    std::shared_ptr<RepeatingTimer> m_timer;
};

} // namespace vantro
