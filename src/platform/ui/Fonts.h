#pragma once

#include <QFont>

namespace vantro {

// The screen layer's text fonts: the application's default family at a size in
// pixels (one point of the phone's screen is one pixel of the window).
class Fonts {
public:
    static QFont pixels(int pixels, bool bold = false);
    // The application's default font, as the program installs it at start.
    static QFont applicationFont();
};

} // namespace vantro
