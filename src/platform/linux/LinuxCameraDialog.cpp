/*
 * Shows a live camera preview in a dialog and keeps one frame as the photo. The constructor starts
 * the capture, whose callback passes frames to showFrame(); the shutter copies the latest one and
 * accepts the dialog. photo() is null until then, so callers read it after acceptance.
 */
#include "platform/linux/LinuxCameraDialog.h"

#include "platform/linux/MediaModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

bool LinuxCameraDialog::hasCamera(MediaModule &module)
{
    MediaBackend *media = module.backend();
    return media && media->firstVideoInput();
}

LinuxCameraDialog::LinuxCameraDialog(MediaModule &module, QWidget *parent)
    : QDialog(parent)
    , m_preview(new QLabel(this))
{
    setObjectName(QStringLiteral("LinuxCameraDialog"));
    setWindowTitle(QStringLiteral("拍照"));
    m_preview->setAlignment(Qt::AlignCenter);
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

    // Started last, so that the preview is set up before a frame can arrive. Without a backend no
    // frame comes and the shutter does nothing.
    if (MediaBackend *media = module.backend())
        m_capture = media->startVideo([this](const QImage &frame) { showFrame(frame); });
}

LinuxCameraDialog::~LinuxCameraDialog() = default;

void LinuxCameraDialog::showFrame(const QImage &frame)
{
    m_lastFrame = frame;
    // Scaling affects the preview alone: a 640x360 frame shows as 320x180 in a 320x240 label,
    // while the photo keeps 640x360.
    if (!m_lastFrame.isNull())
        m_preview->setPixmap(QPixmap::fromImage(m_lastFrame).scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation));
}

void LinuxCameraDialog::takePhoto()
{
    if (m_lastFrame.isNull())
        return;     // no picture yet: nothing to take
    m_photo = m_lastFrame;
    accept();
}

} // namespace vantro
