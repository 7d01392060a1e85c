/*
 * Manages a screen's root view, its links to containers and its appearance state. The view is
 * built on demand, and changes to bar content are reported to the navigation controller that holds
 * the screen. Window and modal queries first climb to the outermost container and read the links
 * kept there. Containers drive appearance in two halves, begin and then end, and each half runs
 * the screen's own hook before it reaches the children.
 */
#include "platform/ui/ViewController.h"

#include "platform/Console.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewControllerTransition.h"
#include "platform/ui/Window.h"

#include <QPalette>
#include <QTimer>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace vantro {

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    // The last owner may let go inside an event of the view itself: delete it later.
    if (m_view) {
        m_view->hide();
        // Unparenting takes the view out of its container's widget at once, so that widget's
        // destruction cannot delete it first.
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
}

QWidget *ViewController::view()
{
    if (!m_view) {
        loadView();
        // An override may return without having set a view. The qualified call bypasses the
        // override, so the lines below have a view to work on.
        if (!m_view)
            ViewController::loadView();
        m_view->setObjectName(className());
        // m_view is already set, so a call to view() from inside this hook returns it and does not
        // load again.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto view = std::make_unique<QWidget>();
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    view->setPalette(palette);
    view->resize(Window::screenWidth(), Window::screenHeight());
    setView(view.release());
}

void ViewController::setView(QWidget *view)
{
    if (m_view == view)
        return;
    if (m_view) {
        m_view->hide();
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
    m_view = view;
}

QString ViewController::className() const
{
    // typeid on the object gives its dynamic type, so a subclass without its own className() still
    // gets its own name. If demangling fails, the mangled name is used.
    const char *mangled = typeid(*this).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    // For "vantro::ViewController" the last "::" is at 6, so the name is cut from 8 on and
    // "ViewController" remains.
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

void ViewController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    navigationItemChanged();
}

void ViewController::setLeftBarItem(std::shared_ptr<BarButtonItem> item)
{
    if (m_leftBarItem == item)
        return;
    m_leftBarItem = std::move(item);
    navigationItemChanged();
}

void ViewController::setRightBarItem(std::shared_ptr<BarButtonItem> item)
{
    if (m_rightBarItem == item)
        return;
    m_rightBarItem = std::move(item);
    navigationItemChanged();
}

void ViewController::setEdgesForExtendedLayout(Qt::Edges edges)
{
    if (m_edgesForExtendedLayout == edges)
        return;
    m_edgesForExtendedLayout = edges;
    navigationItemChanged();
}

void ViewController::navigationItemChanged()
{
    // Outside a stack the setters only store their value.
    if (m_navigationController)
        m_navigationController->navigationItemChangedFor(*this);
}

std::vector<QWidget *> ViewController::barItemViews() const
{
    std::vector<QWidget *> views;
    for (const auto &item : {m_leftBarItem, m_rightBarItem}) {
        if (item && item->view())
            views.push_back(item->view());
    }
    return views;
}

NavigationControllerRef ViewController::navigationController() const
{
    if (!m_navigationController)
        return {};
    // lock() gives null if the stack is already being destroyed, where shared_from_this() would
    // throw.
    return NavigationControllerRef(
        std::static_pointer_cast<NavigationController>(m_navigationController->weak_from_this().lock()));
}

std::shared_ptr<ViewController> ViewController::parentViewController() const
{
    return navigationController().get();
}

ViewController *ViewController::topContainer()
{
    ViewController *vc = this;
    // A controller in no stack is its own top; a screen in a stack climbs until it reaches a
    // controller that no stack holds.
    while (vc->m_navigationController)
        vc = vc->m_navigationController.data();
    return vc;
}

const ViewController *ViewController::topContainer() const
{
    return const_cast<ViewController *>(this)->topContainer();
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    return topContainer()->m_presenting.lock();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    return topContainer()->m_presented.lock();
}

Window *ViewController::window() const
{
    return topContainer()->m_window.data();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> vc, bool animated, Completion completion)
{
    Window *target = window();
    if (!target) {
        // On this path the completion is dropped, not called.
        qCWarning(lcConsole) << "not presenting" << (vc ? vc->className() : QString()) << "from" << className()
                             << "which is in no window";
        return;
    }
    target->present(*this, std::move(vc), animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, Completion completion)
{
    if (Window *target = window())
        target->dismiss(*this, animated, std::move(completion));
}

bool ViewController::endEditing()
{
    // Tests m_view and not view(), so that asking to end editing never builds the view.
    return m_view && KeyboardObserver::endEditing(m_view);
}

void ViewController::setNeedsUpdateConstraints()
{
    if (m_constraintsUpdateScheduled)
        return;
    m_constraintsUpdateScheduled = true;
    // With this as context, the timer does not fire once the controller is destroyed.
    QTimer::singleShot(0, this, [this] {
        // Reset first, so that updateViewConstraints() may ask for a further pass.
        m_constraintsUpdateScheduled = false;
        updateViewConstraints();
    });
}

std::shared_ptr<ViewController> ViewController::sharedFromThis()
{
    return shared_from_this();
}

std::shared_ptr<const ViewController> ViewController::sharedFromThis() const
{
    return shared_from_this();
}

void ViewController::setAnimationsEnabled(bool enabled)
{
    ViewControllerTransition::setAnimationsEnabled(enabled);
}

bool ViewController::animationsEnabled()
{
    return ViewControllerTransition::animationsEnabled();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    const auto keep = weak_from_this().lock();   // the hooks may drop the last other owner
    if (appearing) {
        // A repeated call in the same direction stops here, before the hooks and the children. A
        // reversal, such as Disappearing back to Appearing, goes on.
        if (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
            return;
        appearanceTransitionWillBegin();
        // Loads the view now, so that viewDidLoad() comes before viewWillAppear().
        view();
        // Set before the hook, so that the hook reads the new state and a nested call in the same
        // direction returns early.
        m_appearance = Appearance::Appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared)
            return;
        appearanceTransitionWillBegin();
        m_appearance = Appearance::Disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    // The children are fetched after the hook, so a change it made to them counts.
    for (const auto &child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    const auto keep = weak_from_this().lock();
    // Fetched before the hook, which may change the list: the children ended below are those the
    // container had when the end began.
    const std::vector<std::shared_ptr<ViewController>> children = childrenForAppearance();
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        // The end takes no flag of its own; it reuses the one stored when the transition began.
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        // No transition is open, so neither the children nor appearanceTransitionDidEnd() are
        // called.
        return;
    }
    for (const auto &child : children)
        child->endAppearanceTransition();
    appearanceTransitionDidEnd();
}

} // namespace vantro
