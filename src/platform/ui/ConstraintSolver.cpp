#include "platform/ui/ConstraintSolver.h"

#include "platform/ui/ConstraintSet.h"
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/LayoutConstraint.h"

#include <QWidget>

namespace vantro {

namespace {

constexpr qreal kTolerance = 0.01;

QString nameOf(const QWidget *view)
{
    return view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName();
}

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
        item.frame.rect = QRectF(view->geometry());
        m_items.push_back(std::move(item));
    }
}

const std::vector<ConstraintSolver::Frame> &ConstraintSolver::solve()
{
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
        resolve(j, axisOf(c.second));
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
    const QRectF rect(offsetInWindow(other) - offsetInWindow(m_parent), QSizeF(other->size()));
    return *valueIn(rect, c.second) + c.constant;
}

void ConstraintSolver::resolve(int index, LayoutAxis axis)
{
    const int a = axisIndex(axis);
    if (m_items[index].state[a] != State::Unvisited)
        return;
    m_items[index].state[a] = State::Visiting;

    const bool horizontal = axis == LayoutAxis::Horizontal;
    QWidget *view = m_items[index].frame.view;
    const bool wraps = !horizontal && IntrinsicSize::heightDependsOnWidth(view);
    if (wraps)
        resolve(index, LayoutAxis::Horizontal);

    struct Bound {
        Slot slot;
        LayoutRelation relation;
        qreal value;
    };
    std::optional<qreal> eq[4];
    std::vector<Bound> bounds;
    bool constrained = false;
    QStringList problems;

    for (const LayoutConstraint &c : m_items[index].set->constraints()) {
        if (c.isStale() || axisOf(c.first) != axis)
            continue;
        constrained = true;
        const std::optional<qreal> value = otherSide(index, c);
        if (!value)
            continue;
        const Slot slot = slotOf(c.first);
        if (c.relation == LayoutRelation::Equal) {
            std::optional<qreal> &known = eq[int(slot)];
            if (known && qAbs(*known - *value) > kTolerance)
                problems << QStringLiteral("conflict: %1 overrides %2").arg(c.describe()).arg(*known);
            known = *value;
        } else {
            bounds.push_back({slot, c.relation, *value});
        }
    }

    Item &item = m_items[index];
    QRectF &rect = item.frame.rect;
    const qreal currentLo = horizontal ? rect.x() : rect.y();
    const qreal currentSize = horizontal ? rect.width() : rect.height();
    const auto &min = eq[int(Slot::Min)];
    const auto &max = eq[int(Slot::Max)];
    const auto &centre = eq[int(Slot::Centre)];
    const auto &fixedSize = eq[int(Slot::Size)];

    qreal lo = currentLo;
    qreal size = currentSize;
    bool sizeKnown = false;
    bool sizeFixed = false;        // by equalities: a size or two positions
    std::optional<Slot> fixedSlot; // the position an equality holds
    qreal fixedValue = 0;
    const int positions = int(bool(min)) + int(bool(max)) + int(bool(centre));

    if (positions >= 2) {
        if (min && max) {
            lo = *min;
            size = *max - *min;
        } else if (min && centre) {
            lo = *min;
            size = 2 * (*centre - *min);
        } else {
            size = 2 * (*max - *centre);
            lo = *max - size;
        }
        sizeKnown = sizeFixed = true;
        fixedSlot = Slot::Min;
        fixedValue = lo;
        if (positions == 3 && qAbs(lo + size / 2 - *centre) > kTolerance)
            problems << QStringLiteral("conflict: the centre is not between the edges");
        if (fixedSize && qAbs(*fixedSize - size) > kTolerance)
            problems << QStringLiteral("conflict: the edges override the %1 %2")
                            .arg(horizontal ? QStringLiteral("width") : QStringLiteral("height")).arg(*fixedSize);
    } else {
        if (fixedSize) {
            size = *fixedSize;
            sizeKnown = sizeFixed = true;
        } else {
            const QSizeF natural = IntrinsicSize::of(view);
            const qreal n = horizontal ? natural.width()
                                       : (wraps ? IntrinsicSize::heightForWidth(view, rect.width()) : natural.height());
            if (n >= 0) {
                size = n;
                sizeKnown = true;
            }
        }
        if (min) {
            fixedSlot = Slot::Min;
            fixedValue = lo = *min;
        } else if (max) {
            fixedSlot = Slot::Max;
            fixedValue = *max;
            lo = *max - size;
        } else if (centre) {
            fixedSlot = Slot::Centre;
            fixedValue = *centre;
            lo = *centre - size / 2;
        }
    }
    bool positionKnown = fixedSlot.has_value();

    // Keeps the position that an equality holds while the size changes.
    auto reanchor = [&]() {
        size = qMax<qreal>(size, 0);
        if (!fixedSlot || positions >= 2)
            return;
        if (*fixedSlot == Slot::Max)
            lo = fixedValue - size;
        else if (*fixedSlot == Slot::Centre)
            lo = fixedValue - size / 2;
    };
    // Stretches or shrinks the size so that `slot` lands on `value`, the fixed position staying.
    auto stretch = [&](Slot slot, qreal value) {
        const qreal fixed = fixedValue;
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
    };
    auto valueOf = [&](Slot slot) {
        switch (slot) {
        case Slot::Min: return lo;
        case Slot::Max: return lo + size;
        case Slot::Centre: return lo + size / 2;
        default: return size;
        }
    };

    for (const Bound &bound : bounds) {
        const qreal current = valueOf(bound.slot);
        const bool satisfied = bound.relation == LayoutRelation::LessOrEqual ? current <= bound.value + kTolerance
                                                                             : current >= bound.value - kTolerance;
        if (bound.slot == Slot::Size) {
            if (sizeKnown && satisfied)
                continue;
            if (sizeFixed) {
                problems << QStringLiteral("conflict: a %1 bound of %2 cannot hold")
                                .arg(horizontal ? QStringLiteral("width") : QStringLiteral("height")).arg(bound.value);
                continue;
            }
            size = bound.value;
            sizeKnown = true;
            reanchor();
            continue;
        }
        if (!positionKnown) {
            // A bound alone places the view on it.
            lo += bound.value - current;
            positionKnown = true;
            continue;
        }
        if (satisfied && sizeKnown)
            continue;
        if (!sizeFixed && fixedSlot && *fixedSlot != bound.slot) {
            stretch(bound.slot, bound.value);
            sizeKnown = true;
            continue;
        }
        if (!fixedSlot) {
            lo += bound.value - current;
            continue;
        }
        if (!satisfied)
            problems << QStringLiteral("conflict: a bound of %1 cannot hold").arg(bound.value);
    }

    if (horizontal) {
        rect.moveLeft(lo);
        rect.setWidth(size);
    } else {
        rect.moveTop(lo);
        rect.setHeight(size);
    }
    const QString axisName = horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    if (!constrained)
        problems << QStringLiteral("no %1 constraints").arg(axisName);
    else if (!positionKnown)
        problems << QStringLiteral("no %1 position").arg(axisName);
    else if (!sizeKnown)
        problems << QStringLiteral("no %1").arg(horizontal ? QStringLiteral("width") : QStringLiteral("height"));
    (horizontal ? item.frame.horizontal : item.frame.vertical) = constrained && positionKnown && sizeKnown;
    item.frame.problems << problems;
    item.state[a] = State::Done;
}

} // namespace vantro
