/*
 * Sizes a mark's view to its image and has the parent map place it anew whenever its size, centre
 * offset or stay-inside setting changes. The setters store their value before calling placeAgain,
 * so the new state is in place when the map is asked.
 */
#include "platform/MarkView.h"

#include "platform/MapView.h"
#include "platform/PointMark.h"

#include <QPainter>

namespace vantro {

MarkView::MarkView(std::shared_ptr<PointMark> annotation, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_annotation(std::move(annotation)), m_reuseIdentifier(reuseIdentifier)
{
    setObjectName(reuseIdentifier);
    setAttribute(Qt::WA_TranslucentBackground);
}

MarkView::~MarkView() = default;

void MarkView::setAnnotation(std::shared_ptr<PointMark> annotation)
{
    m_annotation = std::move(annotation);
}

void MarkView::setImage(const QPixmap &image)
{
    m_image = image;
    // Pixels divided by the image's device pixel ratio: an 80 x 80 pixel image with ratio 2 gives
    // a 40 x 40 view.
    const QSizeF size = image.deviceIndependentSize();
    resize(qRound(size.width()), qRound(size.height()));
    placeAgain();   // a hidden view gets its resize event only when shown
    update();
}

void MarkView::setCenterOffset(const QPointF &offset)
{
    m_centerOffset = offset;
    placeAgain();
}

void MarkView::setStaysInsideMap(bool stays)
{
    m_staysInsideMap = stays;
    placeAgain();
}

void MarkView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_image);
}

void MarkView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAgain();
}

void MarkView::placeAgain()
{
    // The cast yields null without a parent or under another kind of widget; then the settings are
    // just kept.
    if (auto *map = qobject_cast<MapView *>(parentWidget()))
        map->placeMarkView(this);
}

} // namespace vantro
