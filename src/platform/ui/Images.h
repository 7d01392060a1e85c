#pragma once

#include <QPixmap>
#include <QString>

namespace vantro {

// The application's image of that name from its resources (":/images/<name>.svg",
// else ".png"), at its size in points and sharp at the screen's pixel ratio; an
// empty pixmap when there is none. Main thread only.
QPixmap imageNamed(const QString &name);

} // namespace vantro
