/*
 * Runs the layout passes of one parent view and turns the solver's fractional frames into
 * whole-point widget geometry. A request posts a LayoutRequest event to the parent; the event
 * filter catches it, as it does resizes, shows and direction changes, and starts a pass. The pass
 * lets ConstraintSolver compute the frames first, then applies them and logs problems, with the
 * reported flag of the child's ConstraintSet preventing repeats. Layout objects are found through
 * a map keyed by the parent's address, filled in the constructor and cleared in the destructor.
 */
#include "platform/ui/ConstraintLayout.h"

#include "platform/ui/ConstraintSet.h"
#include "platform/ui/ConstraintSolver.h"
#include "platform/ui/LayoutLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QThread>
#include <QWidget>

#include <cmath>

namespace vantro {

namespace {

QHash<const QWidget *, ConstraintLayout *> &registry()
{
    static QHash<const QWidget *, ConstraintLayout *> layouts;
    return layouts;
}

// Whole points for the widget, from the edges so that adjacent views stay adjacent;
// a positive size never rounds away (a 0.5 hairline stays one point).
void roundSpan(qreal lo, qreal size, int &position, int &length)
{
    // From 10.4 with size 20.3 the end is 30.7, giving position 10 and length 21; a neighbour
    // starting at 30.7 also rounds to 31 and still touches it.
    position = qRound(lo);
    length = qRound(lo + size) - position;
    // A 0.5 line from 99.5 to 100 rounds to 100 at both ends and ends up as position 99, length 1.
    if (size > 0 && length < 1) {
        // A hairline keeps one point and stays inside the span it was given: one
        // pinned to a bottom edge would otherwise start on that edge, just outside.
        position = qRound(lo + size) - 1;
        length = 1;
    }
    length = qMax(length, 0);
}

QString nameOf(const QWidget *view)
{
    return view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName();
}

} // namespace

ConstraintLayout *ConstraintLayout::find(const QWidget *parent)
{
    return registry().value(parent, nullptr);
}

ConstraintLayout *ConstraintLayout::ensure(QWidget *parent)
{
    if (ConstraintLayout *layout = find(parent))
        return layout;
    return new ConstraintLayout(parent);   // owned by the parent
}

ConstraintLayout::ConstraintLayout(QWidget *parent) : QObject(parent), m_parentView(parent)
{
    registry().insert(parent, this);
    parent->installEventFilter(this);
}

ConstraintLayout::~ConstraintLayout()
{
    registry().remove(m_parentView);
}

QWidget *ConstraintLayout::parentView() const
{
    return static_cast<QWidget *>(parent());
}

void ConstraintLayout::setNeedsLayout()
{
    // Requests made before the next pass share one posted event; layoutSubviews drops the flag.
    if (m_pending)
        return;
    m_pending = true;
    QCoreApplication::postEvent(parentView(), new QEvent(QEvent::LayoutRequest));
}

void ConstraintLayout::layoutSubviews()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    // Setting geometry below can lead back here through events, so a nested pass is refused.
    if (m_inPass)
        return;
    m_inPass = true;
    // Cleared before solving, so that a request made during the pass posts a new event instead of
    // being swallowed.
    m_pending = false;
    ++m_passes;

    ConstraintSolver solver(parentView());
    for (const ConstraintSolver::Frame &frame : solver.solve()) {
        QRect geometry;
        int x, y, w, h;
        roundSpan(frame.rect.x(), frame.rect.width(), x, w);
        roundSpan(frame.rect.y(), frame.rect.height(), y, h);
        geometry.setRect(x, y, w, h);
        if (frame.view->geometry() != geometry)
            frame.view->setGeometry(geometry);

        // Told in every build, once per set until its problems are gone.
        ConstraintSet *set = ConstraintSet::find(frame.view);
        if (frame.problems.isEmpty()) {
            set->setReported(false);
        } else if (!set->reported()) {
            set->setReported(true);
            // A frame can be determined on both axes and still have problems, such as two
            // different widths; only the wording changes.
            const bool determined = frame.horizontal && frame.vertical;
            qCWarning(lcLayout).noquote() << (determined ? "constraints of" : "undetermined frame of")
                                          << nameOf(frame.view) << "in" << nameOf(parentView()) << ":"
                                          << frame.problems.join(QStringLiteral("; "));
        }
    }
    m_inPass = false;
}

bool ConstraintLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::LayoutDirectionChange:
            layoutSubviews();
            break;
        case QEvent::ChildRemoved:
            setNeedsLayout();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void addSubview(QWidget *parent, QWidget *view)
{
    // Read before setParent, which hides the view itself and would blur the difference.
    const bool hiddenOnPurpose = view->testAttribute(Qt::WA_WState_ExplicitShowHide) && view->isHidden();
    if (view->parentWidget() == parent)
        view->raise();
    else
        view->setParent(parent);
    if (!hiddenOnPurpose)
        view->setVisible(true);
}

void setNeedsLayout(QWidget *view)
{
    ConstraintLayout::ensure(view)->setNeedsLayout();
}

void layoutIfNeeded(QWidget *view)
{
    // The view goes before its children, because their passes measure against the size this one
    // gives them.
    if (ConstraintLayout *layout = ConstraintLayout::find(view))
        layout->layoutSubviews();
    for (QObject *child : view->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            layoutIfNeeded(static_cast<QWidget *>(child));
}

} // namespace vantro
