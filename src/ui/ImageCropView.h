#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

namespace vantro {

// A photo under a square crop frame as wide as the view: dragging moves the photo,
// the wheel (or a pinch) scales it. The photo always covers the frame.
class ImageCropView : public QWidget {
    Q_OBJECT
public:
    explicit ImageCropView(const QImage &image, QWidget *parent = nullptr);

    // The frame, in view coordinates.
    QRect cropFrame() const;
    // The part of the photo inside the frame, in the photo's pixels.
    QRect cropRect() const;
    // View pixels per photo pixel.
    double zoom() const { return m_scale; }
    double minimumZoom() const;
    double maximumZoom() const;

    // Scales about a point of the view, within the zoom limits.
    void zoomBy(double factor, QPointF around);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitToFrame();
    void keepFrameCovered();

    QImage m_image;
    double m_scale = 1.0;
    QPointF m_origin;           // where the photo's top left lies in the view
    QPointF m_dragFrom;
    bool m_dragging = false;
    bool m_fitted = false;
};

} // namespace vantro
