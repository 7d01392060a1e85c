/*
 * Computes the frames of a parent's constrained children, in the parent's coordinates, without
 * moving a widget. Each child and axis is resolved once, on demand: gathering its constraints may
 * first resolve the sibling they refer to, and a per-axis state stops loops. Equalities then place
 * a one-dimensional span, bounds adjust what is left free, and the result is stored in the child's
 * item for later readers. Both axes share this arithmetic through the slots Min, Max, Centre and
 * Size. Whatever cannot be met becomes a problem text on the frame rather than a failure.
 */
#include "platform/ui/ConstraintSolver.h"

#include "platform/ui/ConstraintSet.h"
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/LayoutConstraint.h"

#include <QWidget>

namespace vantro {

namespace {

// In points: values closer than this count as equal, so that fractional arithmetic does not raise
// conflicts.
constexpr qreal kTolerance = 0.01;

QString nameOf(const QWidget *view)
{
    return view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName();
}

// Sums positions up to, but not including, the window: a view at (5, 5) in a panel at (20, 30)
// gives (25, 35).
QPointF offsetInWindow(const QWidget *view)
{
    QPointF offset;
    for (const QWidget *w = view; w && !w->isWindow(); w = w->parentWidget())
        offset += w->pos();
    return offset;
}

int axisIndex(LayoutAxis axis)
{
    return axis == LayoutAxis::Horizontal ? 0 : 1;
}

} // namespace

ConstraintSolver::ConstraintSolver(QWidget *parent)
    : m_parent(parent), m_rightToLeft(parent->layoutDirection() == Qt::RightToLeft)
{
    for (QObject *child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto *view = static_cast<QWidget *>(child);
        const ConstraintSet *set = ConstraintSet::find(view);
        if (!set || set->isEmpty() || view->isWindow())
            continue;
        m_index.insert(view, int(m_items.size()));
        Item item;
        item.set = set;
        item.frame.view = view;
        // The solver starts from the current geometry, so a position or size that the constraints
        // leave open keeps its present value.
        item.frame.rect = QRectF(view->geometry());
        m_items.push_back(std::move(item));
    }
}

const std::vector<ConstraintSolver::Frame> &ConstraintSolver::solve()
{
    // The order of the children does not decide the order of work: one already resolved as
    // another's dependency returns at once.
    for (int i = 0; i < int(m_items.size()); ++i) {
        resolve(i, LayoutAxis::Horizontal);
        resolve(i, LayoutAxis::Vertical);
    }
    m_frames.clear();
    m_frames.reserve(m_items.size());
    for (const Item &item : m_items)
        m_frames.push_back(item.frame);
    return m_frames;
}

// Leading and Trailing become Left or Right here by the parent's layout direction, so the code
// after this handles only physical edges.
LayoutAttribute ConstraintSolver::normalised(LayoutAttribute attribute) const
{
    if (attribute == LayoutAttribute::Leading)
        return m_rightToLeft ? LayoutAttribute::Right : LayoutAttribute::Left;
    if (attribute == LayoutAttribute::Trailing)
        return m_rightToLeft ? LayoutAttribute::Left : LayoutAttribute::Right;
    return attribute;
}

ConstraintSolver::Slot ConstraintSolver::slotOf(LayoutAttribute attribute) const
{
    switch (normalised(attribute)) {
    case LayoutAttribute::Left:
    case LayoutAttribute::Top:
        return Slot::Min;
    case LayoutAttribute::Right:
    case LayoutAttribute::Bottom:
        return Slot::Max;
    case LayoutAttribute::CentreX:
    case LayoutAttribute::CentreY:
        return Slot::Centre;
    default:
        return Slot::Size;
    }
}

std::optional<qreal> ConstraintSolver::valueIn(const QRectF &rect, LayoutAttribute attribute) const
{
    switch (normalised(attribute)) {
    case LayoutAttribute::Left: return rect.x();
    case LayoutAttribute::Right: return rect.x() + rect.width();
    case LayoutAttribute::CentreX: return rect.x() + rect.width() / 2;
    case LayoutAttribute::Width: return rect.width();
    case LayoutAttribute::Top: return rect.y();
    case LayoutAttribute::Bottom: return rect.y() + rect.height();
    case LayoutAttribute::CentreY: return rect.y() + rect.height() / 2;
    case LayoutAttribute::Height: return rect.height();
    default: return std::nullopt;
    }
}

std::optional<qreal> ConstraintSolver::otherSide(int index, const LayoutConstraint &c)
{
    switch (c.target) {
    case LayoutConstraint::Target::Constant:
        return c.constant;
    case LayoutConstraint::Target::Parent:
        // The parent's rectangle starts at 0, so the right edge of a parent 300 wide with a
        // constant of -10 gives 290.
        return *valueIn(QRectF(m_parent->rect()), c.second) + c.constant;
    case LayoutConstraint::Target::View:
        break;
    }
    QWidget *other = c.view;
    if (other == m_parent)
        return *valueIn(QRectF(m_parent->rect()), c.second) + c.constant;
    if (const auto it = m_index.constFind(other); it != m_index.constEnd()) {
        const int j = *it;
        const int axis = axisIndex(axisOf(c.second));
        // Only the axis being referred to is resolved, so a sibling's vertical side can still be
        // open while its horizontal one is read.
        resolve(j, axisOf(c.second));
        // Still Visiting after the call means that the chain led back to an unfinished axis. If
        // A's left follows B's right and B's left follows A's right, starting at A reports the
        // problem on B; B goes on without that constraint, and A then uses B's result.
        if (m_items[j].state[axis] == State::Visiting) {
            m_items[index].frame.problems << QStringLiteral("%1 depends on itself through %2")
                                                 .arg(c.describe(), nameOf(other));
            return std::nullopt;
        }
        return *valueIn(m_items[j].frame.rect, c.second) + c.constant;
    }
    if (other->window() != m_parent->window()) {
        m_items[index].frame.problems << QStringLiteral("%1 refers to a view outside this window").arg(c.describe());
        return std::nullopt;
    }
    // For a view elsewhere in the window the difference of the two offsets gives parent
    // coordinates: a parent at (20, 50) sees a view at (30, 10) at (10, -40). Its current geometry
    // is used, since this solver does not compute it.
    const QRectF rect(offsetInWindow(other) - offsetInWindow(m_parent), QSizeF(other->size()));
    return *valueIn(rect, c.second) + c.constant;
}

void ConstraintSolver::resolve(int index, LayoutAxis axis)
{
    const int a = axisIndex(axis);
    if (m_items[index].state[a] != State::Unvisited)
        return;
    // Marked before anything is gathered, since gathering can recurse into this same axis.
    m_items[index].state[a] = State::Visiting;

    const bool horizontal = axis == LayoutAxis::Horizontal;
    const bool wraps = !horizontal && IntrinsicSize::heightDependsOnWidth(m_items[index].frame.view);
    // The width must be stored before the natural height is asked for; otherwise the text would be
    // measured against the old width.
    if (wraps)
        resolve(index, LayoutAxis::Horizontal);   // its height follows its width

    QStringList problems;
    const Demands demands = gather(index, axis, problems);
    Span span = placeByEqualities(index, axis, wraps, demands, problems);
    applyBounds(span, demands.bounds, horizontal, problems);
    store(index, axis, span, demands.constrained, problems);
}

ConstraintSolver::Demands ConstraintSolver::gather(int index, LayoutAxis axis, QStringList &problems)
{
    Demands demands;
    for (const LayoutConstraint &c : m_items[index].set->constraints()) {
        if (c.isStale() || axisOf(c.first) != axis)
            continue;
        // Set before the other side is evaluated, so a constraint that fails there still counts
        // and the axis is not reported as having none.
        demands.constrained = true;
        const std::optional<qreal> value = otherSide(index, c);
        if (!value)
            continue;
        const Slot slot = slotOf(c.first);
        if (c.relation == LayoutRelation::Equal) {
            std::optional<qreal> &known = demands.equal[int(slot)];
            // The last equality for a slot wins: width 40 followed by width 60 leaves 60 and
            // reports the conflict.
            if (known && qAbs(*known - *value) > kTolerance)
                problems << QStringLiteral("conflict: %1 overrides %2").arg(c.describe()).arg(*known);
            known = *value;
        } else {
            demands.bounds.push_back({slot, c.relation, *value});
        }
    }
    return demands;
}

ConstraintSolver::Span ConstraintSolver::placeByEqualities(int index, LayoutAxis axis, bool wraps,
                                                           const Demands &demands, QStringList &problems) const
{
    const bool horizontal = axis == LayoutAxis::Horizontal;
    const Frame &frame = m_items[index].frame;
    Span span;
    span.lo = horizontal ? frame.rect.x() : frame.rect.y();
    span.size = horizontal ? frame.rect.width() : frame.rect.height();
    // Two or three positions fix the size by themselves; with one or none the size has to come
    // from elsewhere.
    span.positions = int(bool(demands.equal[int(Slot::Min)])) + int(bool(demands.equal[int(Slot::Max)]))
                     + int(bool(demands.equal[int(Slot::Centre)]));
    if (span.positions >= 2)
        placeBetweenPositions(span, demands, horizontal, problems);
    else
        placeBySizeAndPosition(span, demands, frame.view, frame.rect.width(), horizontal, wraps);
    span.positionKnown = span.fixedSlot.has_value();
    return span;
}

void ConstraintSolver::placeBetweenPositions(Span &span, const Demands &demands, bool horizontal,
                                             QStringList &problems) const
{
    const auto &min = demands.equal[int(Slot::Min)];
    const auto &max = demands.equal[int(Slot::Max)];
    const auto &centre = demands.equal[int(Slot::Centre)];
    const auto &fixedSize = demands.equal[int(Slot::Size)];
    // Left 10 with right 110, left 10 with centre 60, and right 110 with centre 60 all give
    // position 10 and size 100. The last branch may assume max and centre, as at least two
    // positions are present.
    if (min && max) {
        span.lo = *min;
        span.size = *max - *min;
    } else if (min && centre) {
        span.lo = *min;
        span.size = 2 * (*centre - *min);
    } else {
        span.size = 2 * (*max - *centre);
        span.lo = *max - span.size;
    }
    span.sizeKnown = span.sizeFixed = true;
    span.fixedSlot = Slot::Min;
    span.fixedValue = span.lo;
    // With all three given, the two edges decide and the centre is only checked against them.
    if (span.positions == 3 && qAbs(span.lo + span.size / 2 - *centre) > kTolerance)
        problems << QStringLiteral("conflict: the centre is not between the edges");
    if (fixedSize && qAbs(*fixedSize - span.size) > kTolerance)
        problems << QStringLiteral("conflict: the edges override the %1 %2")
                        .arg(horizontal ? QStringLiteral("width") : QStringLiteral("height")).arg(*fixedSize);
}

// At most one position is given: the size comes from an equality or the view's natural
// size, and the position from the one equality, if any.
void ConstraintSolver::placeBySizeAndPosition(Span &span, const Demands &demands, QWidget *view, qreal width,
                                              bool horizontal, bool wraps) const
{
    const auto &min = demands.equal[int(Slot::Min)];
    const auto &max = demands.equal[int(Slot::Max)];
    const auto &centre = demands.equal[int(Slot::Centre)];
    const auto &fixedSize = demands.equal[int(Slot::Size)];
    // An explicit size is fixed, whereas a natural size is merely known, which lets a bound still
    // change it.
    if (fixedSize) {
        span.size = *fixedSize;
        span.sizeKnown = span.sizeFixed = true;
    } else {
        const QSizeF natural = IntrinsicSize::of(view);
        const qreal n = horizontal ? natural.width()
                                   : (wraps ? IntrinsicSize::heightForWidth(view, width) : natural.height());
        // A negative natural size means that there is none: the span keeps its current size and
        // the size stays unknown.
        if (n >= 0) {
            span.size = n;
            span.sizeKnown = true;
        }
    }
    if (min) {
        span.fixedSlot = Slot::Min;
        span.fixedValue = span.lo = *min;
    } else if (max) {
        span.fixedSlot = Slot::Max;
        span.fixedValue = *max;
        // The span is placed backwards from its far edge: a right edge of 200 and a width of 50
        // start it at 150.
        span.lo = *max - span.size;
    } else if (centre) {
        span.fixedSlot = Slot::Centre;
        span.fixedValue = *centre;
        span.lo = *centre - span.size / 2;
    }
}

// At-most and at-least bounds, in their order: each moves or stretches what the
// equalities leave free, and reports what it cannot change.
void ConstraintSolver::applyBounds(Span &span, const std::vector<Bound> &bounds, bool horizontal,
                                   QStringList &problems) const
{
    for (const Bound &bound : bounds) {
        const qreal current = span.valueOf(bound.slot);
        const bool satisfied = bound.relation == LayoutRelation::LessOrEqual ? current <= bound.value + kTolerance
                                                                             : current >= bound.value - kTolerance;
        if (bound.slot == Slot::Size) {
            // An unknown size takes the bound even when the current size happens to satisfy it, so
            // "width at most 200" alone gives 200.
            if (span.sizeKnown && satisfied)
                continue;
            if (span.sizeFixed) {
                problems << QStringLiteral("conflict: a %1 bound of %2 cannot hold")
                                .arg(horizontal ? QStringLiteral("width") : QStringLiteral("height")).arg(bound.value);
                continue;
            }
            span.size = bound.value;
            span.sizeKnown = true;
            // The size changed, so the start is worked out again from the fixed slot: centre 150
            // with the width cut from 250 to 200 moves it from 25 to 50.
            span.reanchor();
            continue;
        }
        // No equality gave a position. With a size of 50 at 0, a right bound of 190 moves the
        // start to 140; fixedSlot stays empty, so a later bound may move the view again.
        if (!span.positionKnown) {
            // A bound alone places the view on it.
            span.lo += bound.value - current;
            span.positionKnown = true;
            continue;
        }
        if (satisfied && span.sizeKnown)
            continue;
        // One side is held and the size is free, so the other side is pulled to the bound: left
        // 10, natural width 300 and right at most 200 give a width of 190.
        if (!span.sizeFixed && span.fixedSlot && *span.fixedSlot != bound.slot) {
            span.stretch(bound.slot, bound.value);
            span.sizeKnown = true;
            continue;
        }
        if (!span.fixedSlot) {
            span.lo += bound.value - current;
            continue;
        }
        // What arrives here has its size fixed as well as its position, or bounds the very slot
        // that is held, such as left 10 with left at least 20.
        if (!satisfied)
            problems << QStringLiteral("conflict: a bound of %1 cannot hold").arg(bound.value);
    }
}

void ConstraintSolver::store(int index, LayoutAxis axis, const Span &span, bool constrained, QStringList problems)
{
    const bool horizontal = axis == LayoutAxis::Horizontal;
    Item &item = m_items[index];
    QRectF &rect = item.frame.rect;
    if (horizontal) {
        // Moving keeps the width and setting the width keeps the left edge; the other axis of the
        // rectangle is untouched, as it may already be resolved.
        rect.moveLeft(span.lo);
        rect.setWidth(span.size);
    } else {
        rect.moveTop(span.lo);
        rect.setHeight(span.size);
    }
    const QString axisName = horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    if (!constrained)
        problems << QStringLiteral("no %1 constraints").arg(axisName);
    else if (!span.positionKnown)
        problems << QStringLiteral("no %1 position").arg(axisName);
    else if (!span.sizeKnown)
        problems << QStringLiteral("no %1").arg(horizontal ? QStringLiteral("width") : QStringLiteral("height"));
    (horizontal ? item.frame.horizontal : item.frame.vertical) = constrained && span.positionKnown && span.sizeKnown;
    item.frame.problems << problems;
    // Set last, after the rectangle is written, because a dependent reads the rectangle once the
    // state is no longer Visiting.
    item.state[axisIndex(axis)] = State::Done;
}

qreal ConstraintSolver::Span::valueOf(Slot slot) const
{
    switch (slot) {
    case Slot::Min: return lo;
    case Slot::Max: return lo + size;
    case Slot::Centre: return lo + size / 2;
    default: return size;
    }
}

void ConstraintSolver::Span::reanchor()
{
    // A negative size becomes zero before the start is derived from it. A held Min needs no move,
    // since lo is already that value.
    size = qMax<qreal>(size, 0);
    if (!fixedSlot || positions >= 2)
        return;
    if (*fixedSlot == Slot::Max)
        lo = fixedValue - size;
    else if (*fixedSlot == Slot::Centre)
        lo = fixedValue - size / 2;
}

void ConstraintSolver::Span::stretch(Slot slot, qreal value)
{
    const qreal fixed = fixedValue;
    // The caller guarantees a held slot that differs from the bounded one. Where a centre is
    // involved the distance is only half the size: left 10 with centre 60 gives 100, and centre
    // 100 with right 140 gives 80, which reanchor then starts at 60.
    switch (*fixedSlot) {
    case Slot::Min:
        size = slot == Slot::Max ? value - fixed : 2 * (value - fixed);
        break;
    case Slot::Max:
        size = slot == Slot::Min ? fixed - value : 2 * (fixed - value);
        break;
    default:
        size = slot == Slot::Min ? 2 * (fixed - value) : 2 * (value - fixed);
        break;
    }
    reanchor();
}

} // namespace vantro
