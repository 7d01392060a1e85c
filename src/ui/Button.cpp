/*
 * Draws a flat button from per-state titles, colours and images. The setters store values by state
 * and ask for a repaint; state() picks the state from the widget's flags, and paintEvent() looks
 * up the values for it. A lookup that finds nothing for a state falls back to the normal value, so
 * a button with only normal values looks the same in every state.
 */
#include "ui/Button.h"

#include <QPainter>

#include <cmath>

namespace vantro {

namespace {

QSizeF pointsOf(const QPixmap &image)
{
    // In points, not pixels: an image 40 pixels wide with a device pixel ratio of 2 counts as 20.
    return image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
}

QSizeF titleSize(const QString &title, const QFont &font)
{
    if (title.isEmpty())
        return {0, 0};
    // The huge rectangle keeps the width from limiting the text, while line breaks in the title
    // still count towards its height.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 24, 1 << 24), Qt::AlignLeft, title).size();
}

} // namespace

Button::Button(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
}

Button::~Button() = default;

void Button::setTitle(const QString &title, State state)
{
    // The normal title lives in QPushButton's own text and never in m_titles, so setText() and
    // setTitle() cannot disagree.
    if (state == State::Normal)
        setText(title);
    else
        m_titles.insert(int(state), title);
    updateGeometry();
    update();
}

QString Button::title(State state) const
{
    if (state != State::Normal)
        if (const auto it = m_titles.constFind(int(state)); it != m_titles.constEnd())
            return *it;
    return text();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_colors.insert(int(state), color);
    update();
}

QColor Button::titleColor(State state) const
{
    if (const auto it = m_colors.constFind(int(state)); it != m_colors.constEnd())
        return *it;
    // The normal colour is kept in the same table as the others, so it needs this second lookup
    // before the palette's colour is used.
    if (const auto it = m_colors.constFind(int(State::Normal)); it != m_colors.constEnd())
        return *it;
    return palette().color(QPalette::ButtonText);
}

void Button::setImage(const QPixmap &image, State state)
{
    m_images.insert(int(state), image);
    updateGeometry();
    update();
}

QPixmap Button::image(State state) const
{
    if (const auto it = m_images.constFind(int(state)); it != m_images.constEnd())
        return *it;
    return m_images.value(int(State::Normal));
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

Button::State Button::state() const
{
    // The order decides when several hold: a selected button that is held down shows its
    // highlighted values, and a disabled one ignores both.
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

void Button::sizeToFit()
{
    resize(sizeHint());
}

QSize Button::sizeHint() const
{
    // Only the normal image and title are measured, so pressing or selecting does not change the
    // natural size. A wider title for another state is not allowed for.
    const QSizeF picture = pointsOf(image(State::Normal));
    const QSizeF caption = titleSize(text(), font());
    // Rounded up so that nothing is cut off, less a hair for floating-point noise: 50.5 gives 51,
    // but 50.0005 gives 50.
    return {int(std::ceil(picture.width() + caption.width() - 0.001)),
            int(std::ceil(qMax(picture.height(), caption.height()) - 0.001))};
}

QSize Button::minimumSizeHint() const
{
    // Lets a layout make the button smaller than its content.
    return {0, 0};
}

void Button::paintEvent(QPaintEvent *)
{
    const QPixmap picture = currentImage();
    const QString caption = currentTitle();
    const QSizeF imageSize = pointsOf(picture);
    const QSizeF captionSize = titleSize(caption, font());
    // Image and title side by side, centred together.
    const QRectF bounds(rect());
    const qreal total = imageSize.width() + captionSize.width();
    // In a button 100 wide, an image of 20 and a title of 30 start at 25, and the title follows at
    // 45. Content wider than the button gives a negative offset and overhangs both sides equally.
    qreal x = bounds.x() + (bounds.width() - total) / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture.isNull()) {
        const QRectF target(x, bounds.y() + (bounds.height() - imageSize.height()) / 2, imageSize.width(),
                            imageSize.height());
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
        x += imageSize.width();
    }
    if (!caption.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(font());
        // At least as wide as the title, because drawText() clips to its rectangle and would cut
        // the end off in a narrow button.
        const QRectF target(x, bounds.y(), qMax<qreal>(bounds.right() - x, captionSize.width()), bounds.height());
        painter.drawText(target, Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
}

} // namespace vantro
