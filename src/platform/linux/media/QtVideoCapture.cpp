/*
 * Joins a camera to a video sink through a capture session and passes each frame as a QImage to
 * the handler. Frames travel as queued events to the receiver object, so the thread that made the
 * capture needs a running event loop.
 */
#include "platform/linux/media/QtVideoCapture.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

namespace vantro {

QtVideoCapture::QtVideoCapture(const QCameraDevice &input, MediaBackend::FrameHandler frame)
    : m_session(std::make_unique<QMediaCaptureSession>())
    , m_camera(std::make_unique<QCamera>(input))
    , m_sink(std::make_unique<QVideoSink>())
{
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The sink may report from the capture thread; the frames are used here.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, &m_receiver,
                     [frame = std::move(frame)](const QVideoFrame &videoFrame) { frame(videoFrame.toImage()); },
                     Qt::QueuedConnection);
    m_camera->start();
}

QtVideoCapture::~QtVideoCapture()
{
    // The camera stops while the session and sink still exist; the members go only after this
    // body.
    m_camera->stop();
}

} // namespace vantro
