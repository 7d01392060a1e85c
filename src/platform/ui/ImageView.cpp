/*
 * Paints either a still image or the current frame of a timed animation, placed by the content
 * mode. The existence of m_timer is what marks the animation as running: startAnimating() creates
 * it, advanceFrame() runs on its ticks, and stopAnimating() drops it, which brings the still image
 * back. Setters store their value and ask for a repaint where the picture could change.
 */
#include "platform/ui/ImageView.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace vantro {

namespace {

QSize pointsOf(const QPixmap &image)
{
    if (image.isNull())
        return {0, 0};
    const QSizeF size = image.deviceIndependentSize();
    // Rounds up so that no part is cut: 101 pixels at ratio 2 are 50.5 points, giving 51. The
    // 0.001 keeps a rounding error such as 100.0004 from becoming 101.
    return {int(std::ceil(size.width() - 0.001)), int(std::ceil(size.height() - 0.001))};
}

} // namespace

ImageView::ImageView(QWidget *parent) : QWidget(parent) {}

ImageView::ImageView(const QPixmap &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    sizeToFit();
}

ImageView::~ImageView()
{
    // The timer's callback holds a bare pointer to this view, so it must be stopped before the
    // view goes.
    stopAnimating();
}

void ImageView::setImage(const QPixmap &image)
{
    m_image = image;
    updateGeometry();   // a new natural size
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    // No updateGeometry(), since the natural size does not depend on the mode.
    update();
}

void ImageView::setCapInsets(const QMargins &insets)
{
    m_capInsets = insets;
    update();
}

void ImageView::setAnimationImages(const QList<QPixmap> &frames)
{
    m_frames = frames;
    // A restart works out the interval for the new number of frames. With an empty list
    // startAnimating() returns at once and the view stays stopped, which keeps advanceFrame() from
    // dividing by zero.
    if (isAnimating()) {
        stopAnimating();
        startAnimating();
    }
}

void ImageView::setAnimationDuration(qreal seconds)
{
    // Read by startAnimating() only, so a running animation keeps its pace until it is started
    // again; the repeat count is read on each tick.
    m_duration = seconds;
}

void ImageView::setAnimationRepeatCount(int count)
{
    m_repeatCount = count;
}

void ImageView::startAnimating()
{
    if (isAnimating() || m_frames.isEmpty())
        return;
    // Without a duration the pace is 30 frames a second: 15 frames take 0.5 s, so the interval is
    // 33 ms.
    const qreal duration = m_duration > 0 ? m_duration : m_frames.size() / 30.0;
    const int interval = qMax(1, qRound(duration * 1000 / m_frames.size()));
    m_frame = 0;
    // The first frame is on display from the start and counts as shown.
    m_shown = 1;
    m_timer = Platform::get().clock->repeating(interval, this, [this] { advanceFrame(); });
    update();
}

void ImageView::stopAnimating()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer.reset();
    update();
}

void ImageView::advanceFrame()
{
    // Three frames repeated twice make 6. Five ticks bring m_shown from 1 to 6 and the sixth
    // stops, so the last frame also stays for a full interval.
    const int total = m_repeatCount > 0 ? m_repeatCount * int(m_frames.size()) : 0;
    if (total > 0 && m_shown >= total) {
        stopAnimating();
        return;
    }
    m_frame = (m_frame + 1) % int(m_frames.size());
    ++m_shown;
    update();
}

QPixmap ImageView::displayedImage() const
{
    if (isAnimating() && !m_frames.isEmpty())
        return m_frames.at(m_frame % m_frames.size());
    return m_image;
}

void ImageView::sizeToFit()
{
    resize(sizeHint());
}

QSize ImageView::sizeHint() const
{
    // Measures the still image even during an animation; frames do not affect the natural size.
    return pointsOf(m_image);
}

QSize ImageView::minimumSizeHint() const
{
    // Lets a layout make the view smaller than its image.
    return {0, 0};
}

void ImageView::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = displayedImage();
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_capInsets.isNull() && m_contentMode == ContentMode::ScaleToFill) {
        const qreal ratio = pixmap.devicePixelRatio();
        // The caps are given in points but cut from the pixmap in pixels: a cap of 10 at ratio 2
        // takes 20 pixels of the source.
        const QMargins source(qRound(m_capInsets.left() * ratio), qRound(m_capInsets.top() * ratio),
                              qRound(m_capInsets.right() * ratio), qRound(m_capInsets.bottom() * ratio));
        qDrawBorderPixmap(&painter, rect(), m_capInsets, pixmap, pixmap.rect(), source);
        return;
    }
    const QSizeF natural = pixmap.deviceIndependentSize();
    const QRectF bounds(rect());
    QRectF target;
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        target = bounds;
        break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 100x50 image in a 50x50 view becomes 50x25 when fitted. When filling it stays 100x50
        // and, once centred, reaches from x = -25 to 75, with the widget clipping the overhang.
        const QSizeF scaled = natural.scaled(bounds.size(), m_contentMode == ContentMode::ScaleAspectFit
                                                                ? Qt::KeepAspectRatio
                                                                : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(), scaled);
        target.moveCenter(bounds.center());
        break;
    }
    case ContentMode::Centre:
        target = QRectF(QPointF(), natural);
        target.moveCenter(bounds.center());
        break;
    }
    // The target is in points and the source in pixels, so a high-resolution pixmap keeps its
    // detail.
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

} // namespace vantro
