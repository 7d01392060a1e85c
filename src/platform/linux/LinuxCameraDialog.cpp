/*
 * Shows the default camera's frames in a label and keeps the latest one at full size. Frames run
 * from the camera through the capture session to the video sink, whose signal calls showFrame().
 * The shutter copies the latest frame into the photo and accepts the dialog; cancel rejects it and
 * leaves the photo null.
 */
#include "platform/linux/LinuxCameraDialog.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace vantro {

bool LinuxCameraDialog::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

LinuxCameraDialog::LinuxCameraDialog(QWidget *parent)
    : QDialog(parent)
    , m_session(new QMediaCaptureSession(this))
    , m_camera(new QCamera(QMediaDevices::defaultVideoInput(), this))
    , m_sink(new QVideoSink(this))
    , m_preview(new QLabel(this))
{
    setObjectName(QStringLiteral("LinuxCameraDialog"));
    setWindowTitle(QStringLiteral("拍照"));
    m_preview->setAlignment(Qt::AlignCenter);
    // An explicit minimum also lets the dialog shrink again, as the label would otherwise ask for
    // the size of its current pixmap.
    m_preview->setMinimumSize(320, 240);

    auto *shutter = new QPushButton(QStringLiteral("拍照"), this);
    shutter->setObjectName(QStringLiteral("btnShutter"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(shutter, &QPushButton::clicked, this, &LinuxCameraDialog::takePhoto);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(shutter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);

    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    // Connected before the camera starts, so that the first frame is not missed.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &LinuxCameraDialog::showFrame);
    m_camera->start();
}

LinuxCameraDialog::~LinuxCameraDialog()
{
    m_camera->stop();
}

void LinuxCameraDialog::showFrame(const QVideoFrame &frame)
{
    // Only the preview is scaled: a 1280x720 frame in a 320x240 label is drawn at 320x180. A null
    // image replaces the last frame, so the shutter does nothing until the next good one, though
    // the label keeps the old picture.
    m_lastFrame = frame.toImage();
    if (!m_lastFrame.isNull())
        m_preview->setPixmap(QPixmap::fromImage(m_lastFrame).scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
}

void LinuxCameraDialog::takePhoto()
{
    if (m_lastFrame.isNull())
        return;     // no picture yet: nothing to take
    // Copied before accept(), whose finished signal makes the receiver read photo().
    m_photo = m_lastFrame;
    accept();
}

} // namespace vantro
