/*
 * Scrolls a content widget under a fixed frame by moving it to minus the offset. Vertical drags,
 * wheel turns, animation steps and calls from code all end in applyOffset(), which places content,
 * header and footer, lets the subclass lay out, and reports only the user's own movement to header
 * and footer. Dragging is reckoned in raw offsets, where the finger alone would put the content;
 * rubberBand() turns these into the offset shown and unband() turns them back. When such a gesture
 * ends, finishUserScroll() first lets the header start a refresh, then settle() springs the
 * content back within its limits.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kDragThreshold = 8;      // points a press may wander and still be a tap
constexpr int kWheelStep = 48;         // points per wheel notch
constexpr int kWheelRestMs = 200;      // a wheel that turned no further for this long has been let go
constexpr int kSettleMs = 250;

} // namespace

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_animation(new QVariantAnimation(this))
    , m_wheelRest(new QTimer(this))
{
    m_content->setObjectName(QStringLiteral("contentView"));
    m_animation->setDuration(kSettleMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOffset(value.toInt(), false, false); });
    m_wheelRest->setSingleShot(true);
    m_wheelRest->setInterval(kWheelRestMs);
    connect(m_wheelRest, &QTimer::timeout, this, &ScrollView::wheelGestureEnded);
}

ScrollView::~ScrollView() = default;

QWidget *ScrollView::contentView() const
{
    return m_content;
}

void ScrollView::setContentSize(const QSize &size)
{
    m_contentSize = size;
    relayout();
}

QSize ScrollView::contentSize() const
{
    return QSize(width(), contentHeight());
}

int ScrollView::contentOffset() const
{
    return m_offset;
}

void ScrollView::setContentOffset(int y, bool animated)
{
    stopAnimation();
    // Code cannot leave the content stretched: the target is held within the limits, and a hidden
    // view jumps there without animation.
    const int target = std::clamp(y, minimumContentOffset(), maximumContentOffset());
    if (animated && isVisible())
        animateTo(target);
    else
        applyOffset(target, false, false);
}

void ScrollView::scrollToTop(bool animated)
{
    setContentOffset(minimumContentOffset(), animated);
}

// A rectangle above the view, or taller than it, is aligned by its top, and one below by its
// bottom. With height 400 and offset 0, a rectangle at y 450 of height 50 has its bottom at 499
// and gives 500 - 400 = 100.
void ScrollView::scrollRectToVisible(const QRect &rectInContent, bool animated)
{
    int target = m_offset;
    if (rectInContent.top() < m_offset || rectInContent.height() > height())
        target = rectInContent.top();
    else if (rectInContent.bottom() + 1 > m_offset + height())
        target = rectInContent.bottom() + 1 - height();
    setContentOffset(target, animated);
}

void ScrollView::scrollToView(const QWidget *view, bool animated)
{
    if (!view || !m_content->isAncestorOf(view))
        return;
    scrollRectToVisible(QRect(view->mapTo(m_content, QPoint(0, 0)), view->size()), animated);
}

int ScrollView::minimumContentOffset() const
{
    return -m_refreshInset;
}

int ScrollView::maximumContentOffset() const
{
    // Never below the minimum, which std::clamp() needs from its bounds. Content shorter than the
    // view makes both limits equal, so it stretches but does not scroll.
    return std::max(minimumContentOffset(), contentHeight() + footerHeight() - height());
}

QPoint ScrollView::mapFromContent(const QPoint &pointInContent) const
{
    return pointInContent - QPoint(0, m_offset);
}

QPoint ScrollView::mapToContent(const QPoint &pointInView) const
{
    return pointInView + QPoint(0, m_offset);
}

bool ScrollView::isDragging() const
{
    return m_track == Track::Vertical || m_wheelActive;
}

bool ScrollView::isScrollAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ScrollView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor ScrollView::backgroundColor() const
{
    return m_background;
}

RefreshHeader *ScrollView::refreshHeader() const
{
    return m_header;
}

LoadMoreFooter *ScrollView::loadMoreFooter() const
{
    return m_footer;
}

int ScrollView::contentHeight() const
{
    if (m_contentSize.isValid())
        return m_contentSize.height();
    // Hidden children are left out of childrenRect(). A child at y 20 with height 100 has its
    // bottom at 119, which gives 120.
    const QRect reach = m_content->childrenRect();
    return reach.isNull() ? 0 : std::max(0, reach.bottom() + 1);
}

void ScrollView::layoutContent()
{
}

void ScrollView::pressStarted(const QPoint &)
{
}

void ScrollView::pressEnded()
{
}

void ScrollView::verticalDragStarted()
{
}

bool ScrollView::tapped(const QPoint &)
{
    return false;
}

bool ScrollView::horizontalDragStarted(const QPoint &)
{
    return false;
}

void ScrollView::horizontalDragMoved(int)
{
}

void ScrollView::horizontalDragEnded(int)
{
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ScrollView::paintEvent(QPaintEvent *)
{
    if (!m_background.isValid() || m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    event->ignore();    // the parent sees every press as well
    if (event->button() != Qt::LeftButton)
        return;
    stopAnimation();    // a finger on a moving list stops it
    m_track = Track::Pending;
    m_pressGlobal = event->globalPosition();
    m_pressPos = event->position().toPoint();
    // A press may catch the content while it is stretched, so the drag starts from the raw offset
    // that belongs to the one shown; otherwise the first move would jump.
    m_pressRaw = m_lastRaw = unband(m_offset);
    m_footerFiredInGesture = false;
    pressStarted(m_pressPos);
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_track == Track::None || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    const QPointF moved = event->globalPosition() - m_pressGlobal;
    if (m_track == Track::Pending) {
        if (std::max(std::abs(moved.x()), std::abs(moved.y())) < kDragThreshold) {
            event->ignore();
            return;
        }
        // A sideways drag that is not taken scrolls vertically like any other. One that is taken
        // gets no pressEnded() call, so a subclass that takes it must end its press itself.
        if (std::abs(moved.x()) > std::abs(moved.y()) && horizontalDragStarted(m_pressPos)) {
            m_track = Track::Horizontal;
        } else {
            m_track = Track::Vertical;
            pressEnded();
            verticalDragStarted();
        }
    }
    event->accept();
    if (m_track == Track::Horizontal) {
        horizontalDragMoved(qRound(moved.x()));
        return;
    }
    // Measured from the press, so rounding does not add up: a finger 30 points up from raw 100
    // gives 130.
    const int raw = m_pressRaw - qRound(moved.y());
    const bool towardEnd = raw > m_lastRaw;
    m_lastRaw = raw;
    applyOffset(rubberBand(raw), true, towardEnd);
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_track == Track::None || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Track track = m_track;
    // Cleared before any callback, because relayout() and setRefreshInset() hold back while a
    // vertical drag is tracked.
    m_track = Track::None;
    switch (track) {
    case Track::Pending: {
        pressEnded();
        QPointer<ScrollView> self(this);
        const QPoint pos = event->position().toPoint();
        bool used = false;
        if (m_footer && !m_footer->isHidden() && m_footer->geometry().contains(pos)) {
            m_footer->tapped();
            used = true;
        } else {
            used = tapped(pos);
        }
        if (!self)
            return;
        // The press stopped any animation, perhaps halfway through springing back, so even a tap
        // has to finish that movement.
        settle(true);
        event->setAccepted(used);   // an unused tap goes on to the parent
        return;
    }
    case Track::Vertical:
        event->accept();
        finishUserScroll();
        return;
    case Track::Horizontal:
        event->accept();
        horizontalDragEnded(qRound(event->globalPosition().x() - m_pressGlobal.x()));
        return;
    case Track::None:
        break;
    }
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    const int dy = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                 : event->angleDelta().y() * kWheelStep / 120;
    if (dy == 0) {
        event->ignore();
        return;
    }
    event->accept();
    stopAnimation();
    if (!m_wheelActive) {
        m_wheelActive = true;
        m_footerFiredInGesture = false;
    }
    m_wheelRest->start();
    // A wheel turned up at the top pulls the content down (for the refresh header);
    // it never pulls past the end.
    const bool canPull = m_header && !m_header->isRefreshing();
    // With an idle header and no inset, three notches up from the top give raw offsets of -48, -96
    // and -144, shown as -24, -48 and -72; the third passes the header's 54.
    int raw = unband(m_offset) - dy;
    if (raw < minimumContentOffset() && !canPull)
        raw = minimumContentOffset();
    if (raw > maximumContentOffset())
        raw = maximumContentOffset();
    applyOffset(rubberBand(raw), true, dy < 0);
}

void ScrollView::relayout()
{
    // While the user or an animation is moving the content, a change of size must not snap a
    // stretched offset back; otherwise the offset is brought within the new limits at once.
    if (m_track != Track::Vertical && !m_wheelActive && !isScrollAnimating()) {
        const int clamped = std::clamp(m_offset, minimumContentOffset(), maximumContentOffset());
        applyOffset(clamped, false, false);
        return;
    }
    applyOffset(m_offset, false, false);
}

void ScrollView::attachRefreshHeader(RefreshHeader *header)
{
    if (m_header && m_header != header)
        m_header->deleteLater();
    m_header = header;
    header->setParent(this);
    // setParent() hides a widget, so it has to be shown again.
    header->show();
    relayout();
}

void ScrollView::attachLoadMoreFooter(LoadMoreFooter *footer)
{
    if (m_footer && m_footer != footer)
        m_footer->deleteLater();
    m_footer = footer;
    footer->setParent(this);
    footer->show();
    relayout();
}

void ScrollView::setRefreshInset(int top, bool animated)
{
    m_refreshInset = std::max(0, top);
    if (m_track == Track::Vertical)
        return;     // settles when the finger lifts
    settle(animated);
}

int ScrollView::footerHeight() const
{
    return m_footer && !m_footer->isHidden() ? LoadMoreFooter::kHeight : 0;
}

bool ScrollView::isFooterFullyVisible() const
{
    if (!m_footer || m_footer->isHidden())
        return false;
    // For content that fills the view this holds only at or past the maximum offset; when content
    // and footer both fit, it holds at rest too.
    return contentHeight() - m_offset + LoadMoreFooter::kHeight <= height();
}

void ScrollView::applyOffset(int offset, bool byUser, bool towardEnd)
{
    m_offset = offset;
    m_content->setGeometry(0, -offset, width(), std::max(contentHeight(), height()));
    placeChrome();
    layoutContent();
    if (byUser) {
        if (m_header)
            m_header->pulledBy(-offset);
        // Fires at most once per gesture; the flag is set before the call and cleared by the next
        // press or the first wheel turn of a new gesture.
        if (towardEnd && m_footer && !m_footerFiredInGesture && isFooterFullyVisible()) {
            m_footerFiredInGesture = true;
            m_footer->scrolledTowardEnd();
        }
    }
    Q_EMIT contentOffsetChanged(offset);
}

void ScrollView::placeChrome()
{
    if (m_header) {
        m_header->setGeometry(0, -m_offset - RefreshHeader::kHeight, width(), RefreshHeader::kHeight);
        m_header->raise();
    }
    if (m_footer) {
        m_footer->setGeometry(0, contentHeight() - m_offset, width(), LoadMoreFooter::kHeight);
        m_footer->raise();
    }
}

void ScrollView::finishUserScroll()
{
    // released() emits refreshingStarted, and a handler may delete the view.
    QPointer<ScrollView> self(this);
    if (m_header)
        m_header->released();   // may start a refresh, which keeps the header in view
    if (self)
        settle(true);
}

// With a refresh inset of 54, an offset of -70 settles at -54; once the inset is 0 again, -54
// settles at 0.
void ScrollView::settle(bool animated)
{
    const int target = std::clamp(m_offset, minimumContentOffset(), maximumContentOffset());
    // Already within the limits: a running animation is left to reach its own target, and
    // otherwise the offset is applied again so that header, footer and content are placed afresh.
    if (target == m_offset) {
        if (!isScrollAnimating())
            applyOffset(m_offset, false, false);
        return;
    }
    if (animated && isVisible())
        animateTo(target);
    else
        applyOffset(target, false, false);
}

void ScrollView::animateTo(int target)
{
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ScrollView::stopAnimation()
{
    m_animation->stop();
}

// Shows half of any movement past a limit: raw -100 with a minimum of 0 gives -50.
int ScrollView::rubberBand(int raw) const
{
    const int low = minimumContentOffset();
    const int high = maximumContentOffset();
    if (raw < low)
        return low - (low - raw) / 2;
    if (raw > high)
        return high + (raw - high) / 2;
    return raw;
}

// Inverse of rubberBand() apart from an odd point lost in halving: raw -101 shows as -50, which
// comes back as -100. The two have to change together.
int ScrollView::unband(int offset) const
{
    const int low = minimumContentOffset();
    const int high = maximumContentOffset();
    if (offset < low)
        return low - (low - offset) * 2;
    if (offset > high)
        return high + (offset - high) * 2;
    return offset;
}

void ScrollView::wheelGestureEnded()
{
    m_wheelActive = false;
    finishUserScroll();
}

} // namespace vantro
