/*
 * Pairs a view with one of its attributes, so that the far side of a constraint can be written as
 * a short call such as bottomOf(view). The helpers fill in the two fields and do nothing else.
 */
#pragma once

#include "platform/ui/LayoutAttribute.h"

class QWidget;

namespace vantro {

// One attribute of one particular view: the other side of a constraint
// ("10 below the bottom of tfAccount" is topOf... equalTo(bottomOf(tfAccount)).offset(10)).
struct LayoutAnchor {
    // Not owned, and not cleared when the view is destroyed, so an anchor must not be used after
    // its view is gone. The helpers pass null on unchecked.
    QWidget *view = nullptr;
    LayoutAttribute attribute = LayoutAttribute::Left;
};

inline LayoutAnchor leftOf(QWidget *view) { return {view, LayoutAttribute::Left}; }
inline LayoutAnchor rightOf(QWidget *view) { return {view, LayoutAttribute::Right}; }
inline LayoutAnchor topOf(QWidget *view) { return {view, LayoutAttribute::Top}; }
inline LayoutAnchor bottomOf(QWidget *view) { return {view, LayoutAttribute::Bottom}; }
inline LayoutAnchor leadingOf(QWidget *view) { return {view, LayoutAttribute::Leading}; }
inline LayoutAnchor trailingOf(QWidget *view) { return {view, LayoutAttribute::Trailing}; }
inline LayoutAnchor centreXOf(QWidget *view) { return {view, LayoutAttribute::CentreX}; }
inline LayoutAnchor centreYOf(QWidget *view) { return {view, LayoutAttribute::CentreY}; }
inline LayoutAnchor widthOf(QWidget *view) { return {view, LayoutAttribute::Width}; }
inline LayoutAnchor heightOf(QWidget *view) { return {view, LayoutAttribute::Height}; }

} // namespace vantro
