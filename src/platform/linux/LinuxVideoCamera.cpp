/*
 * Connects the Camera base to the media backend: frames go to captured(), and m_capture owns the
 * running capture.
 */
#include "platform/linux/LinuxVideoCamera.h"

#include "platform/linux/MediaModule.h"

namespace vantro {

LinuxVideoCamera::LinuxVideoCamera(MediaModule &module, QrModule &codes)
    : Camera(codes.reader())
    , m_module(module)
{
}

LinuxVideoCamera::~LinuxVideoCamera()
{
    // Done here because in the base destructor a virtual call no longer reaches this class's
    // stopCapture.
    stop();
}

std::optional<Camera::Input> LinuxVideoCamera::defaultInput() const
{
    MediaBackend *media = m_module.backend();
    if (!media)
        return std::nullopt;
    const std::optional<MediaBackend::VideoInput> input = media->firstVideoInput();
    if (!input)
        return std::nullopt;
    return Input{input->id, input->description};
}

bool LinuxVideoCamera::startCapture()
{
    MediaBackend *media = m_module.backend();
    if (!media)
        return false;
    m_capture = media->startVideo([this](const QImage &frame) { captured(frame); });
    // A null capture from the backend is reported as a failed start.
    return m_capture != nullptr;
}

void LinuxVideoCamera::stopCapture()
{
    m_capture.reset();
}

} // namespace vantro
