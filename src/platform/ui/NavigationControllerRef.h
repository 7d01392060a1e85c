#pragma once

#include <memory>

namespace vantro {

class NavigationController;

// What ViewController::navigationController() answers: the stack that holds the screen,
// or nothing once the screen has left it. Calls through an empty one go to a stack that
// is never shown and ignores every push, pop and bar change, so a screen's late callback
// cannot crash or move a stack it has left:
//   navigationController()->popViewControllerAnimated(true);   // safe when off the stack
//   if (auto nav = navigationController()) ...                  // to ask
class NavigationControllerRef {
public:
    NavigationControllerRef() = default;
    explicit NavigationControllerRef(std::shared_ptr<NavigationController> nav) : m_nav(std::move(nav)) {}

    explicit operator bool() const { return m_nav != nullptr; }
    NavigationController *operator->() const;
    NavigationController &operator*() const { return *operator->(); }

    // The stack itself, or null.
    const std::shared_ptr<NavigationController> &get() const { return m_nav; }

    friend bool operator==(const NavigationControllerRef &a, const NavigationControllerRef &b) { return a.m_nav == b.m_nav; }
    friend bool operator==(const NavigationControllerRef &a, const NavigationController *b) { return a.m_nav.get() == b; }

private:
    std::shared_ptr<NavigationController> m_nav;
};

} // namespace vantro

// Callers of navigationController() get the whole stack's interface with it.
#include "platform/ui/NavigationController.h"
