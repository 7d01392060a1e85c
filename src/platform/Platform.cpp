/*
 * Builds the one registry on the first call to get() and hands the same object to every later
 * caller.
 */
#include "platform/Platform.h"

namespace vantro {

Platform &Platform::get()
{
    static Platform platform;
    return platform;
}

} // namespace vantro
