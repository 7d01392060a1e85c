#pragma once

#include "platform/ui/LayoutAttribute.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantro {

// One installed constraint: first (of the view that owns it) relation target + constant.
struct LayoutConstraint {
    enum class Target {
        Constant,   // the constant alone: a fixed width or height
        Parent,     // an attribute of the view's current parent
        View,       // an attribute of another view; dropped once that view is gone
    };

    LayoutAttribute first = LayoutAttribute::Left;
    LayoutRelation relation = LayoutRelation::Equal;
    Target target = Target::Constant;
    QPointer<QWidget> view;
    LayoutAttribute second = LayoutAttribute::Left;
    qreal constant = 0;

    // A constraint on a view that has since been destroyed no longer takes part.
    bool isStale() const { return target == Target::View && view.isNull(); }

    QString describe() const;
};

} // namespace vantro
