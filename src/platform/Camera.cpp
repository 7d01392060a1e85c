/*
 * Forwards frames and decoder reports under a running flag and a session number: captured() stamps
 * an accepted frame with the session, and decoded() drops a report whose stamp is out of date.
 */
#include "platform/Camera.h"

#include <utility>

namespace vantro {

Camera::Camera(QrDecoder::Reader reader)
    : m_decoder(std::move(reader))
{
    connect(&m_decoder, &QrDecoder::decoded, this, &Camera::decoded);
}

Camera::~Camera() = default;

void Camera::start()
{
    if (m_running || !defaultInput())
        return;
    m_running = true;   // a capture may hand over its first frame at once
    m_running = startCapture();
}

void Camera::stop()
{
    if (!m_running)
        return;
    // Cleared before stopCapture(), so a frame handed over during it is ignored.
    m_running = false;
    ++m_session;
    stopCapture();
}

void Camera::captured(const QImage &frame)
{
    if (!m_running || frame.isNull())
        return;
    Q_EMIT frameCaptured(frame);
    // A frameCaptured listener may have called stop(), hence the second check.
    if (m_running && m_decoder.decode(frame))
        m_reading = m_session;
}

void Camera::decoded(const RecognisedCodes &codes)
{
    if (m_running && m_reading == m_session)
        Q_EMIT codesRecognised(codes);
}

} // namespace vantro
