/*
 * Maps a photo into the view with one scale and one origin, and turns the frame back into photo
 * pixels with the same two values. Drags, wheel turns and pinches change them, and
 * keepFrameCovered then pulls both back into range. The first resize fits the photo; later ones
 * only correct the range. Painting and cropRect read this state without changing it.
 */
#include "ui/ImageCropView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vantro {

static constexpr double kMaximumZoomFactor = 4.0;   // how far beyond filling the frame one may zoom in

ImageCropView::ImageCropView(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    setObjectName(QStringLiteral("ImageCropView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    setCursor(Qt::OpenHandCursor);
}

QRect ImageCropView::cropFrame() const
{
    const int side = std::min(width(), height());
    // A view of 400 by 700 gives a side of 400 at (0, 150).
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

double ImageCropView::minimumZoom() const
{
    if (m_image.isNull())
        return 1.0;
    const QRect frame = cropFrame();
    // The larger ratio wins, so that both sides cover the frame: a 4000 by 3000 photo in a frame
    // of 400 gives max(0.1, 0.133) and is drawn about 533 by 400.
    return std::max(double(frame.width()) / m_image.width(), double(frame.height()) / m_image.height());
}

double ImageCropView::maximumZoom() const
{
    return minimumZoom() * kMaximumZoomFactor;
}

QRect ImageCropView::cropRect() const
{
    if (m_image.isNull())
        return {};
    const QRectF frame = cropFrame();
    // Inverts the drawing transform. With that photo centred, the origin's x is about -66.7, so
    // the cut starts at 66.7 / 0.133 = 500 and is 3000 wide.
    const QRectF inPhoto((frame.left() - m_origin.x()) / m_scale, (frame.top() - m_origin.y()) / m_scale,
                         frame.width() / m_scale, frame.height() / m_scale);
    const QRect rounded(int(std::lround(inPhoto.left())), int(std::lround(inPhoto.top())),
                        std::max(1, int(std::lround(inPhoto.width()))), std::max(1, int(std::lround(inPhoto.height()))));
    // Rounding position and size separately can reach a pixel past the photo's edge; this trims
    // it.
    return rounded.intersected(m_image.rect());
}

void ImageCropView::fitToFrame()
{
    const QRectF frame = cropFrame();
    m_scale = minimumZoom();
    m_origin = frame.center() - QPointF(m_image.width() * m_scale / 2.0, m_image.height() * m_scale / 2.0);
    keepFrameCovered();
}

// Within [low, high]; the middle when rounding has crossed the two.
static double within(double value, double low, double high)
{
    if (low > high)
        return (low + high) / 2.0;
    return std::min(std::max(value, low), high);
}

void ImageCropView::keepFrameCovered()
{
    // Scale first, since the origin's range depends on the scaled size: a width of 533 over a
    // frame from 0 to 400 lets x lie between -133 and 0.
    m_scale = within(m_scale, minimumZoom(), maximumZoom());
    const QRectF frame = cropFrame();
    const double w = m_image.width() * m_scale;
    const double h = m_image.height() * m_scale;
    m_origin.setX(within(m_origin.x(), frame.right() - w, frame.left()));
    m_origin.setY(within(m_origin.y(), frame.bottom() - h, frame.top()));
}

void ImageCropView::zoomBy(double factor, QPointF around)
{
    // The negated test refuses NaN as well as zero and negative factors.
    if (m_image.isNull() || !(factor > 0))
        return;
    // Limited before the origin is worked out; otherwise zooming on at the limit would shift the
    // photo without scaling it.
    const double scale = within(m_scale * factor, minimumZoom(), maximumZoom());
    // The photo's point under `around` stays under it.
    const QPointF inPhoto = (around - m_origin) / m_scale;
    m_scale = scale;
    // With origin 0 and scale 0.2, view point 100 lies on photo point 500; at scale 0.4 the origin
    // becomes 100 - 200 = -100.
    m_origin = around - inPhoto * m_scale;
    keepFrameCovered();
    update();
}

void ImageCropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(m_origin, QSizeF(m_image.width() * m_scale, m_image.height() * m_scale)), m_image);
    }
    // Dim what will be cut away, and outline the frame.
    const QRect frame = cropFrame();
    // A painter path fills odd-even by default, so the inner rectangle becomes a hole and the
    // frame stays undimmed.
    QPainterPath outside;
    outside.addRect(rect());
    outside.addRect(frame);
    painter.fillPath(outside, QColor(0, 0, 0, 153));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void ImageCropView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fitted) {
        m_fitted = true;
        fitToFrame();
    } else {
        keepFrameCovered();
    }
}

void ImageCropView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ImageCropView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    m_origin += event->position() - m_dragFrom;
    // Moved on even when the photo is held at its limit, so a drag back takes effect at once.
    m_dragFrom = event->position();
    keepFrameCovered();
    update();
}

void ImageCropView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void ImageCropView::wheelEvent(QWheelEvent *event)
{
    // One notch of a mouse wheel (120) scales by a fifth.
    zoomBy(std::pow(1.2, event->angleDelta().y() / 120.0), event->position());
    event->accept();
}

bool ImageCropView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a change, not a total: 0.05 scales by 1.05.
            zoomBy(1.0 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace vantro
