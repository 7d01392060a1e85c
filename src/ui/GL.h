#pragma once

#include "platform/ui/LayoutAnchor.h"

#include <QtGlobal>

class QColor;
class QWidget;

namespace vantro {

// The kit's view extensions: the one-letter attributes of a view for the other side
// of a constraint (m.l().e(GL::r(ivIcon)).o(10)), rounding and outlining any view, and
// closing the keyboard on a tap. The maker's and the constraint's short forms
// (m.l(), .e(), .me(), .le(), .o()) are members of ConstraintMaker and Constraint.
class GL {
public:
    static LayoutAnchor l(QWidget *view) { return leftOf(view); }
    static LayoutAnchor r(QWidget *view) { return rightOf(view); }
    static LayoutAnchor t(QWidget *view) { return topOf(view); }
    static LayoutAnchor b(QWidget *view) { return bottomOf(view); }
    static LayoutAnchor cx(QWidget *view) { return centreXOf(view); }
    static LayoutAnchor cy(QWidget *view) { return centreYOf(view); }

    // Clips the view (its background, border and child views) to rounded corners.
    static void gg_roundCornerWith(QWidget *view, qreal radius);
    // Sets the border's colour and width; does not clip.
    static void gg_borderColor(QWidget *view, const QColor &color, qreal width);
    // A single tap on the view ends editing in it (the keyboard closes); the view
    // takes taps from then on.
    static void addCloseKeyboardListener(QWidget *view);
};

} // namespace vantro
