/*
 * Draws a row of titled segments of nearly equal width, of which at most one is selected, and lets
 * the user pick one with a click. Painting and hit testing both take their edges from
 * rectForSegment(), so what is clicked is what is drawn. A press marks a segment, and a release on
 * the same one selects it and emits valueChanged; setting the index from code only repaints.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vantro {

namespace {

constexpr qreal kCornerRadius = 4.0;

QFont segmentFont()
{
    return Fonts::pixels(13);
}

} // namespace

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_tint(UiStyle::current().tint)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

SegmentedControl::~SegmentedControl() = default;

QStringList SegmentedControl::titles() const
{
    return m_titles;
}

void SegmentedControl::setTitles(const QStringList &titles)
{
    m_titles = titles;
    // The selection is kept by position, not by title: with segment 2 selected, going from three
    // titles to two leaves none selected.
    if (m_selected >= numberOfSegments())
        m_selected = kNoSegment;
    updateGeometry();
    update();
}

int SegmentedControl::numberOfSegments() const
{
    return int(m_titles.size());
}

QString SegmentedControl::titleForSegment(int index) const
{
    return index >= 0 && index < numberOfSegments() ? m_titles.at(index) : QString();
}

int SegmentedControl::selectedSegmentIndex() const
{
    return m_selected;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    update();
}

QColor SegmentedControl::tintColor() const
{
    return m_tint;
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

QRect SegmentedControl::rectForSegment(int index) const
{
    const int count = numberOfSegments();
    // Also keeps an empty control from dividing by zero below.
    if (index < 0 || index >= count)
        return {};
    // Edges are computed from the whole width, so neighbours share them and rounding leaves no
    // gap: 100 points in three give edges 0, 33, 66 and 100.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, height());
}

QSize SegmentedControl::sizeHint() const
{
    const QFontMetrics metrics(segmentFont());
    int widest = 0;
    for (const QString &title : m_titles)
        widest = std::max(widest, metrics.horizontalAdvance(title));
    // Three titles, the widest 40 points, ask for 3 * (40 + 28) = 204 by 29; a control without
    // titles still asks for the room of one empty segment.
    return QSize(std::max(1, numberOfSegments()) * (widest + 28), 29);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    // Clipping rounds the outer corners of the fills; the outline is drawn after clipping ends,
    // since the clip would cut away the outer half of its stroke.
    painter.setClipPath(outline);
    painter.setFont(segmentFont());
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRect segment = rectForSegment(i);
        QColor fill = Qt::transparent;
        if (i == m_selected)
            fill = m_tint;
        else if (i == m_pressed)
            fill = QColor(m_tint.red(), m_tint.green(), m_tint.blue(), 40);
        if (fill.alpha() > 0)
            painter.fillRect(segment, fill);
        painter.setPen(i == m_selected ? QColor(Qt::white) : m_tint);
        painter.drawText(segment, Qt::AlignCenter, m_titles.at(i));
        if (i > 0) {
            painter.setPen(QPen(m_tint, 1));
            painter.drawLine(QPointF(segment.left() + 0.5, 0), QPointF(segment.left() + 0.5, height()));
        }
    }
    painter.setClipping(false);
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = segmentAt(event->position().toPoint());
    update();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int pressed = m_pressed;
    m_pressed = kNoSegment;
    update();
    const int released = segmentAt(event->position().toPoint());
    // Sliding off the pressed segment cancels the click, and a click on the selected one emits
    // nothing.
    if (released == kNoSegment || released != pressed || released == m_selected)
        return;
    // Set before the signal, so handlers that ask for the index get the new one.
    m_selected = released;
    Q_EMIT valueChanged(released);
}

int SegmentedControl::segmentAt(const QPoint &pos) const
{
    if (!rect().contains(pos))
        return kNoSegment;
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegment(i).contains(pos))
            return i;
    }
    return kNoSegment;
}

} // namespace vantro
