#pragma once

#include <QSizeF>

class QLabel;
class QWidget;

namespace vantro {

// The natural size of a view from its content, which the constraint layout uses
// on an axis that the constraints leave open:
// - labels: their text in their font (one line unless they wrap; a wrapping label is
//   measured again at the width the layout gives it), or their pixmap;
// - buttons: title and image side by side, nothing of the style's bevel;
// - line edits: the text or the placeholder, one line high;
// - a class that declares Q_CLASSINFO("vantro.intrinsicSize", "sizeHint") (the image
//   view and the kit's controls): its sizeHint() and, if it has one, its heightForWidth();
// - scroll areas and plain views: none; other widgets: a valid sizeHint().
class IntrinsicSize {
public:
    // -1 on an axis without a natural size.
    static QSizeF of(const QWidget *view);
    static bool heightDependsOnWidth(const QWidget *view);
    static qreal heightForWidth(const QWidget *view, qreal width);

    // A label's line limit: 1 (the default) is one line without wrapping, 0 wraps
    // without limit, n wraps to at most n lines.
    static void setNumberOfLines(QLabel *label, int lines);
    static int numberOfLines(const QLabel *label);
};

} // namespace vantro
