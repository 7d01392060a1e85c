#pragma once

#include <QColor>

namespace vantro {

// The colours the screen layer draws its own parts in: bar and dialog buttons, texts,
// hairlines, pressed buttons and the dimming behind a modal box. Plain system colours
// until the application sets its look at start, before it makes any view; views take
// the colours when they are made.
struct UiStyle {
    QColor tint{0, 122, 255};                 // bar buttons, dialog buttons, segments, picker toolbar
    QColor text{0, 0, 0};
    QColor secondaryText{128, 128, 128};      // section titles, the load-more line, picker rows aside
    QColor separator{209, 209, 209};          // hairlines
    QColor pressedBackground{217, 217, 217};  // menu and dialog buttons while held
    QColor dimming{0, 0, 0, 102};             // behind dialogs, sheets and menus

    static const UiStyle &current();
    static void setCurrent(const UiStyle &style);
};

} // namespace vantro
