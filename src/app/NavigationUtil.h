#pragma once

namespace vantro {

// The step before every push onto any navigation stack: a screen pushed onto a stack
// that already holds one is marked to hide the bottom bar while it shows. The first
// screen of a stack is never marked. Installed once, before the application launches.
class NavigationUtil {
public:
    static void install();     // again: nothing more happens
    static void uninstall();   // for tests
    static bool isInstalled();
};

} // namespace vantro
