#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace vantro {

class BarButtonItem;
class NavigationController;
class NavigationControllerRef;
class Window;

// Put at the top of every screen's class body (like Q_OBJECT, no semicolon needed):
// gives the screen a sharedFromThis() typed as the screen itself, so that callbacks
// capture `self = sharedFromThis()` and call the screen's own members, and its class
// name as the object name of its root view.
#define VANTRO_VIEW_CONTROLLER(Class)                                                       \
public:                                                                                     \
    std::shared_ptr<Class> sharedFromThis()                                                 \
    {                                                                                       \
        return std::static_pointer_cast<Class>(::vantro::ViewController::sharedFromThis()); \
    }                                                                                       \
    std::shared_ptr<const Class> sharedFromThis() const                                     \
    {                                                                                       \
        return std::static_pointer_cast<const Class>(                                       \
            ::vantro::ViewController::sharedFromThis());                                    \
    }                                                                                       \
    std::weak_ptr<Class> weakFromThis()                                                     \
    {                                                                                       \
        return std::static_pointer_cast<Class>(                                             \
            ::vantro::ViewController::weakFromThis().lock());                               \
    }                                                                                       \
    QString className() const override { return QStringLiteral(#Class); }                   \
                                                                                            \
private:

// A screen: owns its root view and is told by its container when it appears and
// disappears.
//
// Ownership and lifetime
// - Always made with std::make_shared and held by shared pointers, never by a QObject
//   parent, never deleted by hand or with deleteLater(). A controller is a QObject only
//   so that it can own connections, observations and timers (`this` as their context).
// - Its container holds it while it is there: a navigation stack while it is in the
//   stack's list, the window while it is the root or presented. A screen taken off (popped,
//   dismissed) is held until the completion callbacks of that call have run.
// - Callbacks that must still reach the screen capture `self = sharedFromThis()`; the
//   screen then lives until they have run, also after it has left its stack. Do not
//   capture a shared self in something the screen itself owns (its bar items, its
//   views' connections): that would keep it alive for ever. Capture `this` there.
// - sharedFromThis() does not work in the constructor: build in viewDidLoad().
// - Once off its stack, navigationController() is empty, and calls through it do
//   nothing (see NavigationControllerRef), so a late callback cannot move another stack.
//
// The root view
// - Made on first access of view(): loadView() (by default a plain white widget of
//   the screen's size), then the object name becomes className(), then viewDidLoad().
// - Only the controller deletes it; containers put it into their own widgets and take it
//   out again. Its subviews can therefore be kept as plain pointers for the screen's life.
//
// Appearance
// The container calls the will/did hooks with the animated flag, in this order
// (A the screen below or presenting, B the one above):
//   push B on A:           A.willDisappear, B.willAppear, A.didDisappear, B.didAppear
//   pop B off A:           B.willDisappear, A.willAppear, B.didDisappear, A.didAppear
//   present B over A:      A.willDisappear, B.willAppear, B.didAppear, A.didDisappear
//   dismiss B, back to A:  B.willDisappear, A.willAppear, A.didAppear, B.didDisappear
// A navigation stack passes its own appearance on to its top screen. Screens of a stack
// that is not on display get no calls; its top screen gets them when the stack appears.
// Pops and pushes made in one turn of the event loop become one transition: only the
// screen that leaves the display and the one that comes onto it are called.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController> {
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    // The root view, made on first access.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    // The name of the screen's class without namespace; the root view's object name.
    virtual QString className() const;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The navigation bar's items while this screen is the top of its stack.
    std::shared_ptr<BarButtonItem> leftBarItem() const { return m_leftBarItem; }
    void setLeftBarItem(std::shared_ptr<BarButtonItem> item);
    std::shared_ptr<BarButtonItem> rightBarItem() const { return m_rightBarItem; }
    void setRightBarItem(std::shared_ptr<BarButtonItem> item);

    // Edges along which the view extends under a translucent bar: all by default;
    // Qt::Edges() keeps the view below the bar.
    Qt::Edges edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(Qt::Edges edges);

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // The stack whose list holds this screen; empty otherwise (calls through it do nothing).
    NavigationControllerRef navigationController() const;
    // The container screen (the navigation stack), or null.
    std::shared_ptr<ViewController> parentViewController() const;
    // Modal presentation, full screen, over the whole window.
    std::shared_ptr<ViewController> presentingViewController() const;
    std::shared_ptr<ViewController> presentedViewController() const;
    // The window this screen (or its stack) is the root of or presented in; null when
    // it is in none.
    Window *window() const;

    // Presents vc (a screen or a whole navigation stack) over this screen's window.
    // Nothing happens when this screen is in no window, or when its stack already
    // presents another screen. The completion runs once vc is on display.
    void presentViewController(std::shared_ptr<ViewController> vc, bool animated, Completion completion = {});
    // Dismisses the screen this one presents, or else the presented screen (or stack)
    // that this one is part of, with everything presented above it. Nothing happens
    // when there is nothing to dismiss. The completion runs once it has closed.
    void dismissViewController(bool animated, Completion completion = {});

    // Ends editing in the view (the keyboard closes); true when a field gave up focus.
    bool endEditing();

    // Where the screen is in its appearance; containers keep it, tests read it.
    Appearance appearance() const { return m_appearance; }

    // Asks for updateViewConstraints() on the next turn of the event loop (once).
    void setNeedsUpdateConstraints();

    // Searches the loaded view, then the views of the bar items, by object name.
    // Hides QObject::findChild on purpose: a screen's views are not its QObject children.
    template <class T>
    T findChild(const QString &name = QString()) const
    {
        if (m_view) {
            if (T found = m_view->findChild<T>(name))
                return found;
        }
        for (QWidget *itemView : barItemViews()) {
            if (T self = qobject_cast<T>(itemView); self && (name.isEmpty() || itemView->objectName() == name))
                return self;
            if (T found = itemView->findChild<T>(name))
                return found;
        }
        return nullptr;
    }

    std::shared_ptr<ViewController> sharedFromThis();           // std::bad_weak_ptr when not shared
    std::shared_ptr<const ViewController> sharedFromThis() const;
    std::weak_ptr<ViewController> weakFromThis() { return weak_from_this(); }

    // All slides of screens, bars and pickers; off in tests.
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();

protected:
    // Makes the root view; replacements call setView() (the default makes a plain white
    // widget).
    virtual void loadView();
    // Takes ownership of the root view; for loadView() overrides.
    void setView(QWidget *view);

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void updateViewConstraints() {}

private:
    friend class NavigationController;
    friend class Window;

    // Called by containers only.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // The outermost container: the controller that is the window's root or presented.
    ViewController *topContainer();
    const ViewController *topContainer() const;
    std::vector<QWidget *> barItemViews() const;
    void navigationItemChanged();

    // Containers override these to pass appearance on to their children.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return {}; }
    virtual void appearanceTransitionWillBegin() {}
    virtual void appearanceTransitionDidEnd() {}

    QPointer<QWidget> m_view;
    QString m_title;
    std::shared_ptr<BarButtonItem> m_leftBarItem;
    std::shared_ptr<BarButtonItem> m_rightBarItem;
    Qt::Edges m_edgesForExtendedLayout = Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_constraintsUpdateScheduled = false;

    QPointer<NavigationController> m_navigationController;  // set while in its list
    QPointer<Window> m_window;                              // set while root or presented
    std::weak_ptr<ViewController> m_presenting;
    std::weak_ptr<ViewController> m_presented;

    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
};

} // namespace vantro

#include "platform/ui/NavigationControllerRef.h"
