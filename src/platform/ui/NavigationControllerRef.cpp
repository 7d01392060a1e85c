/*
 * Swaps an empty reference for the shared detached stack on dereference.
 */
#include "platform/ui/NavigationControllerRef.h"

namespace vantro {

NavigationController *NavigationControllerRef::operator->() const
{
    return m_nav ? m_nav.get() : &NavigationController::detached();
}

} // namespace vantro
