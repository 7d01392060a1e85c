#pragma once

#include "platform/ui/LayoutAttribute.h"

#include <QHash>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace vantro {

class ConstraintSet;
struct LayoutConstraint;

// Resolves the frames of one parent's constrained children in one pass: each axis
// of each child is resolved after the axes it refers to (depth first, so the order
// of the children does not matter), from its equalities first, then its natural
// size where an axis is left open, then its at-most and at-least bounds.
// Equalities beat natural sizes; bounds beat natural sizes too and move or stretch
// what the equalities leave free.
class ConstraintSolver {
public:
    struct Frame {
        QWidget *view = nullptr;
        QRectF rect;                 // in the parent's coordinates
        bool horizontal = false;     // determined by its constraints
        bool vertical = false;
        QStringList problems;        // why an axis stays undetermined; conflicts
    };

    explicit ConstraintSolver(QWidget *parent);

    const std::vector<Frame> &solve();

private:
    enum class State { Unvisited, Visiting, Done };
    enum class Slot { Min, Max, Centre, Size };

    struct Item {
        const ConstraintSet *set = nullptr;
        Frame frame;
        State state[2] = {State::Unvisited, State::Unvisited};
    };

    struct Bound {
        Slot slot;
        LayoutRelation relation;
        qreal value;
    };

    // What the constraints of one axis of one view ask of it.
    struct Demands {
        std::optional<qreal> equal[4];   // by slot
        std::vector<Bound> bounds;
        bool constrained = false;
    };

    // One axis of a frame while it is worked out: its low edge and its size.
    struct Span {
        qreal lo = 0;
        qreal size = 0;
        bool sizeKnown = false;
        bool sizeFixed = false;          // by equalities: a size or two positions
        bool positionKnown = false;
        std::optional<Slot> fixedSlot;   // the position an equality holds
        qreal fixedValue = 0;
        int positions = 0;               // how many positions equalities give

        qreal valueOf(Slot slot) const;
        // Keeps the position that an equality holds while the size changes.
        void reanchor();
        // Stretches or shrinks the size so that `slot` lands on `value`, the fixed position staying.
        void stretch(Slot slot, qreal value);
    };

    void resolve(int index, LayoutAxis axis);
    Demands gather(int index, LayoutAxis axis, QStringList &problems);
    Span placeByEqualities(int index, LayoutAxis axis, bool wraps, const Demands &demands, QStringList &problems) const;
    void placeBetweenPositions(Span &span, const Demands &demands, bool horizontal, QStringList &problems) const;
    void placeBySizeAndPosition(Span &span, const Demands &demands, QWidget *view, qreal width, bool horizontal,
                                bool wraps) const;
    void applyBounds(Span &span, const std::vector<Bound> &bounds, bool horizontal, QStringList &problems) const;
    void store(int index, LayoutAxis axis, const Span &span, bool constrained, QStringList problems);
    std::optional<qreal> otherSide(int index, const LayoutConstraint &c);
    std::optional<qreal> valueIn(const QRectF &rect, LayoutAttribute attribute) const;
    LayoutAttribute normalised(LayoutAttribute attribute) const;
    Slot slotOf(LayoutAttribute attribute) const;

    QWidget *m_parent;
    bool m_rightToLeft;
    std::vector<Item> m_items;
    std::vector<Frame> m_frames;
    QHash<const QWidget *, int> m_index;
};

} // namespace vantro
