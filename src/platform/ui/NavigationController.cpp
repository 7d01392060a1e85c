/*
 * Keeps a stack of screens and slides from one to the next. Pushes, pops and replacements change
 * m_stack at once and then queue a step, so the stack can run ahead of m_shown, the screen on
 * display. process() takes a step, attaches the new top and starts the slide, which moves the
 * views through layoutChildren(). finishRunning() then takes off the screens that left, calls the
 * completions and looks for the next step. The bar slides in and out by a transition of its own
 * that shares the same layout.
 */
#include "platform/ui/NavigationController.h"

#include "platform/Console.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewControllerTransition.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantro {

namespace {

// One list for all stacks. As a function-local static it exists on first use, even when a hook is
// added during static initialisation.
std::vector<std::pair<int, NavigationController::PushHook>> &pushHooks()
{
    static std::vector<std::pair<int, NavigationController::PushHook>> hooks;
    return hooks;
}

} // namespace

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : m_transition(new ViewControllerTransition(this)), m_barTransition(new ViewControllerTransition(this))
{
    if (!root)
        return;
    // A screen belongs to one stack or window at a time, and stacks do not nest. A refused root
    // leaves the stack empty.
    if (root->m_navigationController || root->m_window || dynamic_cast<NavigationController *>(root.get())) {
        qCWarning(lcConsole) << "not making" << root->className() << "the root of a navigation stack";
        return;
    }
    // Iterates over a copy, since a hook may add or remove hooks while it runs.
    const auto hooks = pushHooks();
    for (const auto &hook : hooks)
        hook.second(*this, *root);
    // Nothing is on display yet: the root is simply the screen shown first.
    root->m_navigationController = this;
    m_stack.push_back(root);
    m_shown = std::move(root);
}

NavigationController::~NavigationController()
{
    // The screens may outlive the stack: give their views back before ours goes.
    std::vector<std::shared_ptr<ViewController>> screens = m_stack;
    // The screen on display or in a slide may already be off m_stack. Listing one twice does no
    // harm, because detach() ignores a view that is no longer a child.
    screens.push_back(m_shown);
    if (m_running) {
        screens.push_back(m_running->from);
        screens.push_back(m_running->to);
    }
    for (const auto &vc : screens) {
        if (!vc)
            continue;
        detach(*vc);
        // A popped screen may have joined another stack by now, and that link must stay.
        if (vc->m_navigationController == this)
            vc->m_navigationController = nullptr;
    }
}

// A single stack without screens. The methods that change a stack or hide its bar return at once
// on it, so it stays empty.
NavigationController &NavigationController::detached()
{
    // Never destroyed: it must outlive the application object.
    static auto *holder = new std::shared_ptr<NavigationController>(std::make_shared<NavigationController>());
    return **holder;
}

bool NavigationController::isDetached() const
{
    return this == &detached();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

int NavigationController::indexOf(const ViewController *vc) const
{
    for (size_t i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].get() == vc)
            return int(i);
    }
    return -1;
}

bool NavigationController::isInTransition() const
{
    return m_running || m_queue.isWaiting();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> vc, bool animated, Completion completion)
{
    if (isDetached() || !vc)
        return;
    // A refused push changes nothing, and its completion is not called.
    if (vc.get() == this || vc->m_navigationController || vc->m_window || vc->m_presenting.lock()
        || dynamic_cast<NavigationController *>(vc.get())) {
        qCWarning(lcConsole) << "not pushing" << vc->className() << "which is already shown elsewhere";
        return;
    }
    const auto hooks = pushHooks();   // a hook may remove itself
    // The hooks run before the screen joins: it has no navigation controller yet, and the stack
    // still has its old top.
    for (const auto &hook : hooks)
        hook.second(*this, *vc);
    vc->m_navigationController = this;
    m_stack.push_back(std::move(vc));
    enqueue(animated, std::move(completion), {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated, Completion completion)
{
    if (isDetached())
        return nullptr;
    std::shared_ptr<ViewController> popped;
    // The root is never popped. The step is queued all the same, so the completion is not lost.
    if (m_stack.size() > 1) {
        popped = m_stack.back();
        removeFromList(m_stack.size() - 1);
    }
    // The step holds the popped screen, which therefore lives until its slide is over even if the
    // caller drops the result.
    enqueue(animated, std::move(completion), popped ? std::vector{popped} : std::vector<std::shared_ptr<ViewController>>{});
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated,
                                                                                                  Completion completion)
{
    if (isDetached())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped;
    if (m_stack.size() > 1) {
        // For a stack A, B, C this returns B, C, from the bottom up.
        popped.assign(m_stack.begin() + 1, m_stack.end());
        removeFromList(1);
    }
    enqueue(animated, std::move(completion), popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController> &vc, bool animated, Completion completion)
{
    if (isDetached())
        return {};
    const int index = indexOf(vc.get());
    if (index < 0) {
        qCWarning(lcConsole) << "not popping to a screen that is not on the stack";
        return {};
    }
    // For A, B, C, D and a pop to B, index is 1: C and D are returned and removal starts at 2.
    // Popping to the top itself returns an empty list but still queues a step.
    std::vector<std::shared_ptr<ViewController>> popped(m_stack.begin() + index + 1, m_stack.end());
    if (!popped.empty())
        removeFromList(size_t(index) + 1);
    enqueue(animated, std::move(completion), popped);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated,
                                              Completion completion)
{
    if (isDetached())
        return;
    std::vector<std::shared_ptr<ViewController>> accepted;
    for (auto &vc : vcs) {
        if (!vc || vc.get() == this || dynamic_cast<NavigationController *>(vc.get()))
            continue;
        // Being on this stack already does not count as elsewhere, so its screens can be kept or
        // reordered.
        const bool elsewhere = (vc->m_navigationController && vc->m_navigationController != this) || vc->m_window
                               || vc->m_presenting.lock();
        const bool twice = std::find(accepted.begin(), accepted.end(), vc) != accepted.end();
        if (elsewhere || twice) {
            qCWarning(lcConsole) << "leaving" << vc->className() << "out of the navigation stack";
            continue;
        }
        accepted.push_back(std::move(vc));
    }
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto &old : m_stack) {
        if (std::find(accepted.begin(), accepted.end(), old) == accepted.end()) {
            // Replacing A, B, C by A, D unlinks B and C and hands them to the step as released; A
            // keeps its link.
            old->m_navigationController = nullptr;
            removed.push_back(old);
        }
    }
    for (const auto &vc : accepted)
        vc->m_navigationController = this;
    m_stack = std::move(accepted);
    enqueue(animated, std::move(completion), removed);
}

void NavigationController::removeFromList(size_t from)
{
    // The links are cleared before the erase, which may destroy a screen. A popped screen can also
    // be pushed elsewhere at once.
    for (size_t i = from; i < m_stack.size(); ++i)
        m_stack[i]->m_navigationController = nullptr;
    m_stack.erase(m_stack.begin() + qsizetype(from), m_stack.end());
}

void NavigationController::enqueue(bool animated, Completion completion,
                                   std::vector<std::shared_ptr<ViewController>> released)
{
    m_queue.enqueue(animated, std::move(completion), std::move(released));
}

void NavigationController::process()
{
    // One step runs at a time. finishRunning() calls this again at its end for whatever was queued
    // meanwhile.
    if (m_running || !m_queue.hasPending() || m_suspended)
        return;
    // The stack's own appearance is under way: its top must not change in between.
    if (appearance() == Appearance::Appearing || appearance() == Appearance::Disappearing)
        return;
    // The screens' own code runs below, in view loading and appearance calls, and may drop the
    // last owner of the stack.
    const auto keep = weak_from_this().lock();

    std::unique_ptr<TransitionQueue::Step> running = m_queue.takePending();
    // The step goes from what is on display to the top as it is now, not as it was when requested.
    // Pushing B and C over A before this runs gives one slide from A straight to C.
    running->from = m_shown;
    running->to = topViewController();
    // An old screen still on the stack is being covered, as in a push; one no longer there is
    // being uncovered from, as in a pop.
    running->forward = !running->from || indexOf(running->from.get()) >= 0;
    running->lifecycle = appearance() == Appearance::Appeared && isViewLoaded();

    // With the same screen on top, or no view to show it in, there is nothing to slide. The step
    // still finishes, so that its completions run; loadView() attaches m_shown later.
    if (running->from == running->to || !isViewLoaded()) {
        m_shown = running->to;
        m_running = std::move(running);
        finishRunning();
        return;
    }

    const bool animated = running->batch.animated;
    std::shared_ptr<ViewController> from = running->from;
    std::shared_ptr<ViewController> to = running->to;
    if (to)
        attach(*to);                       // loads its view first, as the screen is about to show
    m_shown = to;
    m_progress = 0.0;
    const bool forward = running->forward;
    const bool lifecycle = running->lifecycle;
    // Set before the appearance calls: if one of them changes the stack, process() finds a running
    // step and leaves the new one queued.
    m_running = std::move(running);
    if (from && to && from->m_view && to->m_view) {
        // The screen higher on the stack lies on top: a pushed one slides in over the old, a
        // popped one slides off the new.
        if (forward)
            to->m_view->raise();
        else
            from->m_view->raise();
    }
    if (m_bar)
        m_bar->raise();
    updateBar();
    // Each begin here is matched by an end in finishRunning(), which tests the same lifecycle
    // flag.
    if (lifecycle) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    const bool slide = lifecycle && animated && from && to;
    m_transition->run(
        slide,
        [this](qreal progress) {
            m_progress = progress;
            layoutChildren(progress);
        },
        [this] { finishRunning(); });
}

void NavigationController::finishRunning()
{
    if (!m_running)
        return;
    const auto keep = weak_from_this().lock();   // a completion may drop the last owner of the stack
    // With m_running empty, layoutChildren() places only m_shown, at x = 0, and the closing
    // process() can start another step.
    std::unique_ptr<TransitionQueue::Step> running = std::move(m_running);
    m_progress = 1.0;

    for (const auto &vc : running->leaving()) {
        if (!vc || vc == m_shown)
            continue;
        // A popped screen gives its view back. A covered one stays a child and is only hidden,
        // ready for its return.
        if (indexOf(vc.get()) < 0)
            detach(*vc);
        else if (vc->m_view && vc->m_view->parentWidget() == m_view)
            vc->m_view->hide();
    }
    layoutChildren();
    // A step whose two ends are the same screen never began a transition, so there is none to end.
    if (running->lifecycle && running->from != running->to) {
        if (running->from)
            running->from->endAppearanceTransition();
        if (running->to)
            running->to->endAppearanceTransition();
    }
    for (const auto &completion : running->batch.completions)
        completion();
    running.reset();                               // the screens taken off go now
    process();
}

void NavigationController::attach(ViewController &vc)
{
    if (!m_view)
        return;
    QWidget *childView = vc.view();
    if (childView->parentWidget() != m_view)
        childView->setParent(m_view);
    // Placed before it is shown, so that it does not appear at an old position. During a slide,
    // layoutChildren() moves it from x = 0.
    layoutChild(vc, 0);
    childView->show();
}

void NavigationController::detach(ViewController &vc)
{
    // A view that has moved to another parent is left where it is.
    if (!vc.m_view || !m_view || vc.m_view->parentWidget() != m_view)
        return;
    vc.m_view->hide();
    vc.m_view->setParent(nullptr);
}

// Only the screen on display is reported; covered screens are left out.
std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const
{
    if (m_shown)
        return {m_shown};
    return {};
}

void NavigationController::appearanceTransitionWillBegin()
{
    // The stack's own appearance changes: settle the display first, start nothing new.
    m_suspended = true;
    // If this completes a slide through finishRunning(), the process() call at its end returns
    // because of m_suspended, and waiting steps stay queued.
    m_transition->finishNow();
    m_suspended = false;
    if (m_shown && m_shown->m_view && m_view && m_shown->m_view->parentWidget() != m_view)
        attach(*m_shown);
}

void NavigationController::appearanceTransitionDidEnd()
{
    // Steps that process() held back while the stack was appearing or disappearing get their turn
    // here.
    if (m_queue.hasPending())
        m_queue.scheduleProcess();
}

void NavigationController::loadView()
{
    auto container = std::make_unique<QWidget>();
    container->setAutoFillBackground(true);
    QPalette palette = container->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    container->setPalette(palette);
    container->resize(Window::screenWidth(), Window::screenHeight());
    // Lets eventFilter() lay out the screens again whenever the container is resized.
    container->installEventFilter(this);
    m_bar = new NavigationBar(container.get());
    // Translucency decides whether a screen starts under the bar or below it.
    connect(m_bar, &NavigationBar::translucentChanged, this, [this] { layoutChildren(m_progress); });
    // Must come before attach() and layoutChildren(), which do nothing without m_view.
    setView(container.release());
    if (m_shown)
        attach(*m_shown);
    updateBar();
    layoutChildren();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    // Passing m_progress keeps a slide at its current stage when the size changes midway.
    if (watched == m_view && event->type() == QEvent::Resize)
        layoutChildren(m_progress);
    return ViewController::eventFilter(watched, event);
}

NavigationBar *NavigationController::navigationBar()
{
    // The bar is created in loadView(), so the view has to be loaded first.
    view();
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (isDetached() || m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    // Starts from the current visibility, so a change made midway goes on from there: hiding from
    // 0.4 gives 0.2 at half progress.
    const qreal start = m_barVisibility;
    const qreal end = hidden ? 0.0 : 1.0;
    m_barTransition->run(
        animated && appearance() == Appearance::Appeared,
        [this, start, end](qreal progress) {
            m_barVisibility = start + (end - start) * progress;
            layoutChildren(m_progress);
        },
        {});
}

int NavigationController::contentTop(const ViewController &vc) const
{
    // A bar half slid in takes 22 of its 44 points. A screen that extends under a translucent bar
    // starts at 0 whatever the visibility.
    const int barExtent = int(std::lround(NavigationBar::kHeight * m_barVisibility));
    const bool under = m_bar && m_bar->isTranslucent() && vc.edgesForExtendedLayout().testFlag(Qt::TopEdge);
    return under ? 0 : barExtent;
}

void NavigationController::layoutChild(ViewController &vc, int x)
{
    if (!vc.m_view || !m_view)
        return;
    const int top = contentTop(vc);
    // The height shrinks by top, so the lower edge stays on the container's: 667 high with a top
    // of 44 leaves 623.
    vc.m_view->setGeometry(x, top, m_view->width(), m_view->height() - top);
}

void NavigationController::layoutChildren(qreal progress)
{
    if (!m_view)
        return;
    const int width = m_view->width();
    if (m_bar) {
        // Moves the bar up out of view as it hides: at visibility 0.25 it sits at y = -33.
        const int barY = -int(std::lround(NavigationBar::kHeight * (1.0 - m_barVisibility)));
        m_bar->setGeometry(0, barY, width, NavigationBar::kHeight);
        m_bar->setVisible(m_barVisibility > 0.0);
    }
    const TransitionQueue::Step *running = m_running.get();
    if (running && running->from && running->to && running->from->m_view
        && running->from->m_view->parentWidget() == m_view) {
        ViewController &from = *running->from;
        ViewController &to = *running->to;
        // The upper screen crosses the full width and the lower one a third of it. At width 375
        // and progress 0.4, a push has the new screen at 225 and the old at -50; a pop has the old
        // at 150 and the new at -75.
        if (running->forward) {
            layoutChild(to, int(std::lround(width * (1.0 - progress))));
            layoutChild(from, -int(std::lround(width / 3.0 * progress)));
        } else {
            layoutChild(from, int(std::lround(width * progress)));
            layoutChild(to, -int(std::lround(width / 3.0 * (1.0 - progress))));
        }
    } else if (m_shown) {
        layoutChild(*m_shown, 0);
    }
}

void NavigationController::updateBar()
{
    if (!m_bar)
        return;
    if (m_shown)
        m_bar->setItems(m_shown->title(), m_shown->leftBarItem(), m_shown->rightBarItem());
    else
        m_bar->setItems({}, {}, {});
}

void NavigationController::navigationItemChangedFor(const ViewController &vc)
{
    // Changes to a covered screen need no work now, because updateBar() reads its title and items
    // when it is shown.
    if (&vc != m_shown.get())
        return;
    updateBar();
    // The screen's top is worked out again, at the present stage of any slide.
    layoutChildren(m_progress);
}

int NavigationController::addPushHook(PushHook hook)
{
    // Ids count up from 1 and are not reused, so removing one hook leaves the other ids valid.
    static int nextId = 1;
    const int id = nextId++;
    pushHooks().emplace_back(id, std::move(hook));
    return id;
}

void NavigationController::removePushHook(int id)
{
    // An unknown id removes nothing.
    std::erase_if(pushHooks(), [id](const auto &entry) { return entry.first == id; });
}

} // namespace vantro
