#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

namespace vantro {

// One entry of a pop-up menu: a title, an optional picture and what a tap does.
struct PopupMenuItem {
    QString title;
    QPixmap image;
    std::function<void()> action;
};

} // namespace vantro
