/*
 * Turns the mouse events of one widget into a single action call, by filtering the widget that is
 * also its parent. A left press arms the recogniser and stores the position, moving too far
 * disarms it, and a left release that finds it armed decides whether the action runs. Events are
 * swallowed while it is armed.
 */
#include "platform/ui/TapGesture.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace vantro {

TapGesture *TapGesture::attach(QWidget *view, Action action)
{
    return view ? new TapGesture(view, std::move(action)) : nullptr;
}

TapGesture::TapGesture(QWidget *view, Action action) : QObject(view), m_action(std::move(action))
{
    if (view)
        view->installEventFilter(this);
}

TapGesture::~TapGesture() = default;

QWidget *TapGesture::view() const
{
    return static_cast<QWidget *>(parent());
}

void TapGesture::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_pressed = false;
}

bool TapGesture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent() || !m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so two quick taps fire twice only
    // because it arms too.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_pressPos = mouse->position().toPoint();
        return true;    // the view takes the press, so the release comes back here
    }
    case QEvent::MouseMove:
        // Both axes add up: a move of 6 and 5 gives 11, above 10, and cancels the tap even if the
        // pointer returns.
        if (m_pressed && (static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressPos).manhattanLength() > kSlop)
            m_pressed = false;
        return m_pressed;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        m_pressed = false;
        const QPoint pos = mouse->position().toPoint();
        if ((pos - m_pressPos).manhattanLength() > kSlop || !view()->rect().contains(pos))
            return true;
        if (m_action) {
            const Action action = m_action;   // the action may delete the view and this recogniser
            action();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace vantro
