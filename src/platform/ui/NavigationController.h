#pragma once

#include "platform/ui/TransitionQueue.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vantro {

class NavigationBar;
class ViewControllerTransition;

// A stack of screens under one navigation bar.
//
// The list of screens changes at once with each call; the display follows on the event
// loop, one transition at a time: a slide (or an instant swap without animation), the
// appearance calls in the order that ViewController describes, then the completions
// ("the screen has closed"), then the release of the screens taken off. Calls made while
// a transition runs wait for it; two pops in a row pop two screens and are safe. A screen
// leaves navigationController() the moment it leaves the list.
//
// The bar shows the top screen's title (centred) and its left and right items; there is
// no automatic back item.
class NavigationController : public ViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(NavigationController)
public:
    // Runs before every push on any stack, before the screen joins the list.
    using PushHook = std::function<void(NavigationController &nav, ViewController &pushed)>;

    explicit NavigationController(std::shared_ptr<ViewController> root = {});
    ~NavigationController() override;

    std::vector<std::shared_ptr<ViewController>> viewControllers() const { return m_stack; }
    std::shared_ptr<ViewController> topViewController() const;
    // Index of vc in the list, or -1.
    int indexOf(const ViewController *vc) const;

    // Pushes vc on top; nothing happens for a null screen, a screen already on a stack,
    // a screen presented or at a window's root, or a navigation stack.
    void pushViewController(std::shared_ptr<ViewController> vc, bool animated, Completion completion = {});
    // Pops the top screen unless it is the first; answers the popped one.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated, Completion completion = {});
    // Pops everything above the first screen; answers the popped ones, top last.
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated, Completion completion = {});
    // Pops everything above vc, which must be in the list; answers the popped ones.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController> &vc,
                                                                     bool animated, Completion completion = {});
    // Replaces the whole list (screens elsewhere are left out).
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated, Completion completion = {});

    // The bar; it lives as long as the stack.
    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // True while the display has not caught up with the list.
    bool isInTransition() const;

    static int addPushHook(PushHook hook);   // answers an id for removePushHook
    static void removePushHook(int id);

    // The stack behind an empty NavigationControllerRef: never shown, ignores everything.
    static NavigationController &detached();

protected:
    void loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    void appearanceTransitionWillBegin() override;
    void appearanceTransitionDidEnd() override;

    void enqueue(bool animated, Completion completion, std::vector<std::shared_ptr<ViewController>> released);
    void process();
    void finishRunning();
    void attach(ViewController &vc);
    void detach(ViewController &vc);
    void removeFromList(size_t from);
    void layoutChildren(qreal progress = 1.0);
    void layoutChild(ViewController &vc, int x);
    int contentTop(const ViewController &vc) const;
    void updateBar();
    bool isDetached() const;

    friend class ViewController;   // navigationItemChanged
    void navigationItemChangedFor(const ViewController &vc);

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<ViewController> m_shown;        // on display once the running transition ends
    TransitionQueue m_queue{this, [this] { process(); }};
    std::unique_ptr<TransitionQueue::Step> m_running;   // a push slides `to` in from the right
    bool m_suspended = false;                       // while the stack's own appearance begins

    QPointer<NavigationBar> m_bar;
    ViewControllerTransition *m_transition = nullptr;
    ViewControllerTransition *m_barTransition = nullptr;
    bool m_barHidden = false;
    qreal m_barVisibility = 1.0;                   // 0 hidden .. 1 shown, animated
    qreal m_progress = 1.0;                        // of the running slide
};

} // namespace vantro
