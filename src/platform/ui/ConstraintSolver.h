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

    void resolve(int index, LayoutAxis axis);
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
