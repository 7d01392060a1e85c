/*
 * Plays a camera from an image file by decoding it on a repeating timer and passing each readable
 * picture to captured().
 */
#include "platform/linux/LinuxFileCamera.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QImageReader>

#include <utility>

namespace vantro {

LinuxFileCamera::LinuxFileCamera(QString path)
    : m_path(std::move(path))
{
}

LinuxFileCamera::~LinuxFileCamera()
{
    // Stopped here because the base destructor could no longer reach this class's stopCapture().
    stop();
}

std::optional<Camera::Input> LinuxFileCamera::defaultInput() const
{
    return Input{QStringLiteral("file:") + m_path, m_path};
}

bool LinuxFileCamera::startCapture()
{
    m_timer = Platform::get().clock->repeating(kFrameIntervalMs, this, [this] { readFrame(); });
    readFrame();
    return true;
}

void LinuxFileCamera::stopCapture()
{
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
}

void LinuxFileCamera::readFrame()
{
    QImageReader reader(m_path);
    // Turns the picture upright by its EXIF orientation, as captured() gets only pixels.
    reader.setAutoTransform(true);
    const QImage frame = reader.read();
    if (!frame.isNull())
        captured(frame);
}

} // namespace vantro
