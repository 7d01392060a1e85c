/*
 * Captures from the first video input Qt lists and passes each frame to captured() as an image.
 * startCapture() builds a session, a camera and a sink and joins them; stopCapture() stops the
 * camera and drops all three.
 */
#include "platform/linux/LinuxVideoCamera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace vantro {

LinuxVideoCamera::LinuxVideoCamera() = default;

LinuxVideoCamera::~LinuxVideoCamera()
{
    // Once a base destructor runs, virtual calls no longer reach this class, so the stop happens
    // here, while stopCapture() is still in place.
    stop();
}

std::optional<Camera::Input> LinuxVideoCamera::defaultInput() const
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return std::nullopt;
    return Input{QString::fromUtf8(inputs.first().id()), inputs.first().description()};
}

bool LinuxVideoCamera::startCapture()
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return false;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>(inputs.first());
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The sink may report from the capture thread; the frames are used here.
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &LinuxVideoCamera::frameChanged, Qt::QueuedConnection);
    m_camera->start();
    return true;
}

void LinuxVideoCamera::stopCapture()
{
    if (m_camera)
        m_camera->stop();
    // The session refers to the camera and the sink by plain pointers, so it goes before them.
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
}

void LinuxVideoCamera::frameChanged(const QVideoFrame &frame)
{
    captured(frame.toImage());
}

} // namespace vantro
