/*
 * Stores each captured frame and asks for a repaint, in which the newest frame is drawn over the
 * whole view.
 */
#include "platform/ui/CameraPreviewView.h"

#include "platform/Camera.h"

#include <QPainter>

namespace vantro {

CameraPreviewView::CameraPreviewView(Camera &camera, QWidget *parent)
    : QWidget(parent)
{
    connect(&camera, &Camera::frameCaptured, this, &CameraPreviewView::showFrame);
}

void CameraPreviewView::showFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void CameraPreviewView::paintEvent(QPaintEvent *)
{
    if (m_frame.isNull() || width() <= 0 || height() <= 0)
        return;
    // A frame of 640 by 480 in a view of 300 by 300 grows to 400 by 300; the target then starts at
    // x = -50, so 50 are cut on each side.
    const QSizeF filled = QSizeF(m_frame.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - filled.width()) / 2, (height() - filled.height()) / 2, filled.width(),
                        filled.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace vantro
