#pragma once

#include "platform/Camera.h"

#include <QImage>

#include <memory>
#include <optional>

namespace vantro::test {

// A camera whose frames the test hands over; they go through the real QR decoder on its
// worker. The permission and the input are the test's to set (authorised, with an input,
// by default). holdDecoding() keeps the frame being read on the worker until
// releaseDecoding(), so that a test can act while a decode runs.
class FakeCamera : public Camera {
    Q_OBJECT
public:
    FakeCamera();
    ~FakeCamera() override;

    AuthorizationStatus authorizationStatus() const override { return status; }
    std::optional<Input> defaultInput() const override { return input; }

    // A frame of the running capture (nothing when it is not running).
    void push(const QImage &frame) { captured(frame); }
    // A report as the platform would give it, decoder aside (codes no encoder can write).
    void report(const RecognisedCodes &codes);

    void holdDecoding();
    void releaseDecoding();

    AuthorizationStatus status = AuthorizationStatus::Authorized;
    std::optional<Input> input = Input{QStringLiteral("fake:0"), QStringLiteral("Test camera")};
    int starts = 0;    // capture started
    int stops = 0;

protected:
    bool startCapture() override;
    void stopCapture() override;

private:
    struct Gate;
    explicit FakeCamera(std::shared_ptr<Gate> gate);

    std::shared_ptr<Gate> m_gate;
};

} // namespace vantro::test
