#include "platform/ui/FirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vantro {

namespace {

const char *const kPainted = "vantroFirstFramePainted";

bool hasPainted(const QWidget *window)
{
    return window->property(kPainted).toBool();
}

// Nothing holds back work that waits on the view: its window has painted, is not
// shown, or the view is gone.
bool nothingToWaitFor(const QWidget *view)
{
    const QWidget *window = view ? view->window() : nullptr;
    return !window || !window->isVisible() || hasPainted(window);
}

} // namespace

FirstFrame &FirstFrame::instance()
{
    static FirstFrame shared;
    return shared;
}

void FirstFrame::after(QWidget *view, const QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    // A view is often made before it is put into its window: look on the next turn.
    Waiter waiter{view, context, std::move(fn)};
    QTimer::singleShot(0, qApp, [waiter = std::move(waiter)]() mutable { instance().wait(std::move(waiter)); });
}

void FirstFrame::afterShownWindow(const QObject *context, std::function<void()> fn)
{
    if (!fn)
        return;
    QTimer::singleShot(0, qApp, [context = QPointer<const QObject>(context), fn = std::move(fn)]() mutable {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto shown = std::find_if(windows.begin(), windows.end(), [](QWidget *w) { return w->isVisible(); });
        instance().wait(Waiter{shown != windows.end() ? *shown : nullptr, context, std::move(fn)});
    });
}

void FirstFrame::wait(Waiter waiter)
{
    if (!waiter.context)
        return;
    if (nothingToWaitFor(waiter.view)) {
        waiter.fn();
        return;
    }
    QWidget *window = waiter.view->window();
    if (m_waiters.empty())
        qApp->installEventFilter(this);
    m_waiters.push_back(std::move(waiter));
    // It may have painted before anyone watched: a paint of its own settles it.
    window->update();
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (!hasPainted(window)) {
        window->setProperty(kPainted, true);
        // The paint is under way: its frame is done on the next turn.
        if (!m_runScheduled) {
            m_runScheduled = true;
            QTimer::singleShot(0, this, [this] { runPainted(); });
        }
    }
    return false;
}

void FirstFrame::runPainted()
{
    m_runScheduled = false;
    std::vector<Waiter> ready;
    for (auto it = m_waiters.begin(); it != m_waiters.end();) {
        if (!it->context) {
            it = m_waiters.erase(it);
        } else if (nothingToWaitFor(it->view)) {
            ready.push_back(std::move(*it));
            it = m_waiters.erase(it);
        } else {
            ++it;
        }
    }
    if (m_waiters.empty())
        qApp->removeEventFilter(this);
    for (Waiter &waiter : ready) {
        if (waiter.context)
            waiter.fn();
    }
}

} // namespace vantro
