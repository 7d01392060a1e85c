/*
 * Keeps the installed constraints of one view and tells the parent's ConstraintLayout when they
 * change. Installing merges the new records by mode, drops stale ones and requests a pass; a
 * change of parent requests one from the new parent.
 */
#include "platform/ui/ConstraintSet.h"

#include "platform/ui/ConstraintLayout.h"

#include <QEvent>
#include <algorithm>
#include <QHash>
#include <QWidget>

namespace vantro {

namespace {

// Main thread only, like all work with views.
QHash<const QWidget *, ConstraintSet *> &registry()
{
    static QHash<const QWidget *, ConstraintSet *> sets;
    return sets;
}

} // namespace

ConstraintSet *ConstraintSet::find(const QWidget *view)
{
    return registry().value(view, nullptr);
}

ConstraintSet *ConstraintSet::ensure(QWidget *view)
{
    if (ConstraintSet *set = find(view))
        return set;
    return new ConstraintSet(view);   // owned by the view
}

ConstraintSet::ConstraintSet(QWidget *view) : QObject(view), m_view(view)
{
    registry().insert(view, this);
    view->installEventFilter(this);
}

ConstraintSet::~ConstraintSet()
{
    // The view is being destroyed: only its address is used.
    registry().remove(m_view);
}

QWidget *ConstraintSet::view() const
{
    return static_cast<QWidget *>(parent());
}

void ConstraintSet::install(std::vector<LayoutConstraint> constraints, Mode mode)
{
    if (mode == Mode::Remake)
        m_constraints.clear();
    for (LayoutConstraint &c : constraints) {
        if (mode == Mode::Update) {
            // With "height = 40" installed, an update to "height = 60" replaces it, while "height
            // at most 60" has another relation and is added. Records added earlier in the same
            // call are searched too, so a repeated one replaces its predecessor.
            auto same = std::find_if(m_constraints.begin(), m_constraints.end(), [&c](const LayoutConstraint &old) {
                return old.first == c.first && old.relation == c.relation;
            });
            if (same != m_constraints.end()) {
                *same = std::move(c);
                continue;
            }
        }
        m_constraints.push_back(std::move(c));
    }
    std::erase_if(m_constraints, [](const LayoutConstraint &c) { return c.isStale(); });
    m_reported = false;
    attachToParent();
}

void ConstraintSet::attachToParent()
{
    // A view without a parent, or one that is a window, schedules nothing here; the ParentChange
    // event brings it back once it is given a parent.
    if (QWidget *parent = view()->parentWidget(); parent && !view()->isWindow())
        ConstraintLayout::ensure(parent)->setNeedsLayout();
}

bool ConstraintSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::ParentChange && !m_constraints.empty()) {
        m_reported = false;
        attachToParent();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantro
