/*
 * Keeps two pictures of the screens: the model (m_root and m_presented), changed at once by
 * present(), dismiss() and setRootViewController(), and the display (m_shown and the views inside
 * m_stage), which follows step by step. Each change goes into m_queue, whose callback is
 * process(); that compares both pictures, swaps the views and starts m_transition. The end of the
 * transition calls finishRunning(), which takes away what left, runs the completions and calls
 * process() again for changes made meanwhile. m_running is set during a step, so no two steps
 * overlap. Showing or hiding the window takes the same path through setVisibleState().
 */
#include "platform/ui/Window.h"

#include "platform/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlayView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransition.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPalette>
#include <QShowEvent>

#include <cmath>
#include <utility>

namespace vantro {

namespace {

QPointer<Window> &mainWindow()
{
    // A QPointer turns null once its window is destroyed, so main() cannot return a dangling
    // pointer.
    static QPointer<Window> window;
    return window;
}

bool appearedOrAppearing(const ViewController &vc)
{
    // Appearing counts too: process() asks whether a screen has already been told, not whether its
    // animation has ended.
    return vc.appearance() == ViewController::Appearance::Appeared
           || vc.appearance() == ViewController::Appearance::Appearing;
}

} // namespace

Window::Window(QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_stage(new QWidget(this)),
      m_topLayer(new QWidget(this)),
      m_progressOverlay(new ProgressOverlayView(this)),
      m_transition(new ViewControllerTransition(this))
{
    setObjectName(QStringLiteral("Window"));
    setFixedSize(kScreenWidth, kScreenHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0));
    setPalette(palette);

    m_stage->setObjectName(QStringLiteral("stage"));
    m_topLayer->setObjectName(QStringLiteral("topLayer"));
    // Must agree with m_topLayerActive, which starts false: updateTopLayer() touches this
    // attribute only when that value changes.
    m_topLayer->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_topLayer->installEventFilter(this);
    m_progressOverlay->raise();
    for (QWidget *layer : {m_stage, m_topLayer, static_cast<QWidget *>(m_progressOverlay)})
        layer->setGeometry(rect());

    // A later window leaves the slot alone and becomes the main one only through makeMain().
    if (!mainWindow())
        mainWindow() = this;
}

Window::~Window()
{
    // Set first, because hideEvent(), process() and updateTopLayer() test it and then leave the
    // half-destroyed window alone.
    m_destroying = true;
    if (mainWindow() == this)
        mainWindow() = nullptr;
    // The screens may outlive the window: take their views out before Qt deletes ours.
    std::vector<std::shared_ptr<ViewController>> screens = m_presented;
    // The list may hold nulls and the same screen twice (m_root is often m_shown too). The loop
    // skips the nulls, and detach() does nothing the second time, as the view has already left the
    // stage.
    screens.push_back(m_root);
    screens.push_back(m_shown);
    // Dismissed screens are no longer in m_presented, yet their views can still be in the stage
    // until their step ends. The running step and the pending batch are where they are found.
    if (m_running) {
        screens.push_back(m_running->from);
        screens.push_back(m_running->to);
        for (const auto &vc : m_running->batch.released)
            screens.push_back(vc);
    }
    for (const auto &vc : m_queue.pending().released)
        screens.push_back(vc);
    for (const auto &vc : screens) {
        if (!vc)
            continue;
        detach(*vc);
        // A released screen may already belong to another window; that link is left as it is.
        if (vc->m_window == this)
            vc->m_window = nullptr;
    }
}

Window *Window::main()
{
    return mainWindow().data();
}

void Window::makeMain()
{
    mainWindow() = this;
}

void Window::makeKeyAndVisible()
{
    show();
    activateWindow();
}

std::shared_ptr<ViewController> Window::topViewController() const
{
    // Null when there is no root and nothing is presented; process() then empties the display.
    return m_presented.empty() ? m_root : m_presented.back();
}

bool Window::isInTransition() const
{
    return m_running || m_queue.isWaiting();
}

int Window::presentedIndex(const ViewController *vc) const
{
    for (size_t i = 0; i < m_presented.size(); ++i) {
        if (m_presented[i].get() == vc)
            return int(i);
    }
    // The root gives -1 as well, which is how dismiss() refuses to remove it.
    return -1;
}

bool Window::isOnDisplayModel(const ViewController *vc) const
{
    return vc && (vc == m_root.get() || presentedIndex(vc) >= 0);
}

void Window::setRootViewController(std::shared_ptr<ViewController> vc)
{
    if (vc == m_root)
        return;
    // A screen has one view and one place in the model, so one that is in a stack, in a window or
    // presented is refused before anything changes.
    if (vc && (vc->m_navigationController || vc->m_window || vc->m_presenting.lock())) {
        qCWarning(lcConsole) << "not making" << vc->className() << "the root: it is shown elsewhere";
        return;
    }
    std::shared_ptr<ViewController> old = std::move(m_root);
    if (old) {
        old->m_window = nullptr;
        old->m_presented.reset();
    }
    m_root = std::move(vc);
    if (m_root)
        m_root->m_window = this;
    // Presented screens survive a change of root, so both directions of the link between the
    // lowest of them and the root are made anew.
    if (!m_presented.empty())
        m_presented.front()->m_presenting = m_root;
    if (m_root && !m_presented.empty())
        m_root->m_presented = m_presented.front();
    // The old root travels with the batch, which keeps it alive while its view may still be in the
    // stage. With A presented over root R, changing to S leaves A on top: process() finds from ==
    // to, and S is attached only when A is dismissed.
    enqueue(false, {}, old ? std::vector{old} : std::vector<std::shared_ptr<ViewController>>{});
}

void Window::present(ViewController &presenter, std::shared_ptr<ViewController> vc, bool animated, Completion completion)
{
    // The links are kept on the presenter's top container, since m_root and m_presented hold only
    // such outermost screens.
    ViewController *top = presenter.topContainer();
    if (!vc || !isOnDisplayModel(top)) {
        qCWarning(lcConsole) << "not presenting from" << presenter.className() << ": it is not on display";
        return;
    }
    if (vc.get() == top || vc->m_navigationController || vc->m_window || vc->m_presenting.lock()) {
        qCWarning(lcConsole) << "not presenting" << vc->className() << ": it is shown elsewhere";
        return;
    }
    // One screen presents at most one other, so the model stays a chain: with A and B over root R,
    // only B can present next. That is why appending to m_presented below keeps the order.
    if (const auto already = top->m_presented.lock()) {
        qCWarning(lcConsole) << "not presenting" << vc->className() << ":" << top->className() << "already presents"
                             << already->className();
        return;
    }
    // The model is complete before the request is queued, so another present() or dismiss() in the
    // same turn already sees it.
    vc->m_window = this;
    vc->m_presenting = top->weak_from_this();
    top->m_presented = vc;
    m_presented.push_back(std::move(vc));
    enqueue(animated, std::move(completion), {});
}

void Window::dismiss(ViewController &requester, bool animated, Completion completion)
{
    // A screen that presents something dismisses that and everything above it; otherwise it
    // dismisses itself. With A, B and C over the root, a call on A removes B and C, and a call on
    // C removes just C. A root that presents nothing gives -1: nothing is queued and the
    // completion does not run.
    ViewController *top = requester.topContainer();
    int index = -1;
    if (const auto presented = top->m_presented.lock())
        index = presentedIndex(presented.get());
    else
        index = presentedIndex(top);
    if (index < 0)
        return;
    // Copied before the erase, so the screens stay alive while their links are cleared and their
    // step runs.
    std::vector<std::shared_ptr<ViewController>> removed(m_presented.begin() + index, m_presented.end());
    m_presented.erase(m_presented.begin() + index, m_presented.end());
    for (const auto &vc : removed) {
        vc->m_window = nullptr;
        vc->m_presenting.reset();
        vc->m_presented.reset();
    }
    // After the erase the top is the screen that had presented the first one removed.
    if (const auto below = topViewController())
        below->m_presented.reset();
    enqueue(animated, std::move(completion), std::move(removed));
}

void Window::enqueue(bool animated, Completion completion, std::vector<std::shared_ptr<ViewController>> released)
{
    m_queue.enqueue(animated, std::move(completion), std::move(released));
}

void Window::process()
{
    if (m_running || !m_queue.hasPending() || m_destroying)
        return;
    std::unique_ptr<TransitionQueue::Step> running = m_queue.takePending();
    running->from = m_shown;
    // Read from the model now, not when the change was asked for, so a batch becomes one move. A
    // screen presented and dismissed within one batch gives from == to and is never attached.
    running->to = topViewController();
    // If the screen on display is still in the model, it is being covered and the new one slides
    // up. If it has left the model, it slides down and uncovers the one below.
    running->forward = !running->from || isOnDisplayModel(running->from.get());
    running->lifecycle = m_visible;
    const bool animated = running->batch.animated;
    std::shared_ptr<ViewController> from = running->from;
    std::shared_ptr<ViewController> to = running->to;
    // Set before any screen is called below: a screen that presents or dismisses from its
    // appearance callback only adds to the queue.
    m_running = std::move(running);

    if (from == to) {
        // Nothing moves; the window itself may have been shown or hidden.
        if (to && m_visible != appearedOrAppearing(*to)) {
            // This is how a root set before the window was shown learns of it: the earlier step
            // attached it silently, and now m_visible differs from its appearance.
            to->beginAppearanceTransition(m_visible, false);
            m_transition->run(false, {}, [this] { finishRunning(); });
            return;
        }
        finishRunning();
        return;
    }

    if (to) {
        attach(*to);
        // The root lies under all others. A presented screen that comes back goes just beneath the
        // leaving one, which must stay in front while it slides away.
        if (to.get() == m_root.get() && to->m_view)
            to->m_view->lower();
        else if (m_running->forward || !from || !from->m_view)
            to->m_view->raise();
        else
            to->m_view->stackUnder(from->m_view);
    }
    m_shown = to;
    if (m_visible) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    // A slide needs a visible window and a screen at both ends; otherwise the swap comes in one
    // step.
    const bool slide = m_visible && animated && from && to;
    m_transition->run(slide, [this](qreal progress) { layoutScreens(progress); }, [this] { finishRunning(); });
}

void Window::finishRunning()
{
    if (!m_running)
        return;
    QPointer<Window> self(this);   // a completion may close the window
    // Taken out of the member first, so that layoutScreens() below sees no running step and puts
    // every screen at its final place, and a completion can start the next step.
    std::unique_ptr<TransitionQueue::Step> running = std::move(m_running);

    for (const auto &vc : running->leaving()) {
        // A screen dismissed and presented again in one batch is among the leaving ones and yet on
        // display, so it stays.
        if (!vc || vc == m_shown)
            continue;
        if (!isOnDisplayModel(vc.get()))
            detach(*vc);
        else if (vc->m_view && vc->m_view->parentWidget() == m_stage)
            vc->m_view->hide();     // covered by a full-screen presentation
    }
    layoutScreens();
    // The screen that comes on display ends first, then the one that left it.
    if (running->to)
        running->to->endAppearanceTransition();
    if (running->from && running->from != running->to)
        running->from->endAppearanceTransition();
    // The batch belongs to the local step, so the loop stays valid even when a completion deletes
    // the window; after that no member may be touched.
    for (const auto &completion : running->batch.completions) {
        completion();
        if (!self)
            return;
    }
    running.reset();
    process();
}

void Window::attach(ViewController &vc)
{
    QWidget *screen = vc.view();
    if (screen->parentWidget() != m_stage)
        screen->setParent(m_stage);
    // setParent() hides a widget, so show() has to come after it.
    screen->setGeometry(m_stage->rect());
    screen->show();
}

void Window::detach(ViewController &vc)
{
    // A view that has moved to another parent since is not taken from there.
    if (!vc.m_view || vc.m_view->parentWidget() != m_stage)
        return;
    vc.m_view->hide();
    vc.m_view->setParent(nullptr);
}

void Window::layoutScreens(qreal progress)
{
    const QRect bounds = m_stage->rect();
    const TransitionQueue::Step *running = m_running.get();
    for (const auto &vc : {m_root, m_shown}) {
        if (vc && vc->m_view && vc->m_view->parentWidget() == m_stage)
            vc->m_view->setGeometry(bounds);
    }
    for (const auto &vc : m_presented) {
        if (vc->m_view && vc->m_view->parentWidget() == m_stage)
            vc->m_view->setGeometry(bounds);
    }
    // Only one screen moves. At height 667 and progress 0.25 a presentation has offset 0.75 and
    // stands at y = 500, while a dismissal has offset 0.25 and stands at y = 167. The ends are 0
    // and 667, just below the edge.
    if (running && running->from && running->to) {
        const int height = bounds.height();
        ViewController &moving = running->forward ? *running->to : *running->from;
        const qreal offset = running->forward ? 1.0 - progress : progress;
        if (moving.m_view && moving.m_view->parentWidget() == m_stage)
            moving.m_view->move(0, int(std::lround(height * offset)));
    }
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *layer : {m_stage, m_topLayer, static_cast<QWidget *>(m_progressOverlay)})
        layer->setGeometry(rect());
    layoutScreens();
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimising; the screens do not count
    // those as appearing or disappearing.
    if (!event->spontaneous())
        setVisibleState(true);
}

void Window::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_destroying)
        setVisibleState(false);
}

void Window::setVisibleState(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // There is no model change to pass on: process() compares m_visible with the appearance of the
    // top screen.
    m_queue.markChanged();
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_topLayer) {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // The filter on each child is what reports its own showing and hiding, handled in the
            // last branch.
            if (child->isWidgetType())
                child->installEventFilter(this);
            updateTopLayer();
        } else if (event->type() == QEvent::ChildRemoved) {
            // The child is still passed on as leaving, so that it is not counted and, if it is
            // being destroyed, not cast to a widget.
            updateTopLayer(static_cast<QChildEvent *>(event)->child());
        }
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateTopLayer();
    }
    return QWidget::eventFilter(watched, event);
}

void Window::updateTopLayer(const QObject *leaving)
{
    if (m_destroying)
        return;
    bool active = false;
    for (QObject *child : m_topLayer->children()) {
        if (!child || child == leaving || !child->isWidgetType())
            continue;
        // isHidden() is the child's own state; isVisible() would be false for every child while
        // the window itself is hidden.
        if (!static_cast<QWidget *>(child)->isHidden()) {
            active = true;
            break;
        }
    }
    if (active == m_topLayerActive)
        return;
    m_topLayerActive = active;
    m_topLayer->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    if (active) {
        // The order matters: the overlay is raised second and so stays above the layer.
        m_topLayer->raise();
        m_progressOverlay->raise();
        // The screens beneath take no input while the layer shows something.
        if (QWidget *focus = QApplication::focusWidget(); focus && m_stage->isAncestorOf(focus))
            focus->clearFocus();
    }
}

} // namespace vantro
