#pragma once

#include "platform/QrDecoder.h"
#include "platform/RecognisedCode.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

namespace vantro {

// The video camera as a capture session with a picture and a QR-code output. While it
// runs, every frame goes to frameCaptured (the picture) and to the QR decoder, whose
// report for that frame comes through codesRecognised on the main thread; a report of a
// frame read before the last stop() is dropped. Main thread only.
class Camera : public QObject {
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    // A video input, as the device names it.
    struct Input {
        QString id;
        QString description;
    };

    ~Camera() override;

    // The driver's permission for video capture.
    virtual AuthorizationStatus authorizationStatus() const = 0;
    // The default video input; none on a device without a camera or whose camera cannot be opened.
    virtual std::optional<Input> defaultInput() const = 0;

    // Starts capturing from the default input; nothing without one, or while running.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void frameCaptured(const QImage &frame);
    // The QR codes of one frame (possibly none).
    void codesRecognised(const vantro::RecognisedCodes &codes);

protected:
    // reader: what reads the frames' QR codes, on the decoder's worker.
    explicit Camera(QrDecoder::Reader reader);

    // False when the capture did not start.
    virtual bool startCapture() = 0;
    virtual void stopCapture() = 0;

    // Implementations hand each frame here, on the main thread, while running.
    void captured(const QImage &frame);

private:
    void decoded(const RecognisedCodes &codes);

    QrDecoder m_decoder;
    bool m_running = false;
    quint64 m_session = 0;      // counts the stops
    quint64 m_reading = 0;      // the session of the frame being read
};

} // namespace vantro
