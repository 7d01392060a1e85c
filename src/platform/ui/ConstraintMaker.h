#pragma once

#include "platform/ui/Constraint.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vantro {

// Collects the constraints of one view inside makeConstraints, updateConstraints or
// remakeConstraints; they are installed when the block returns.
//     makeConstraints(btnLogin, [&](ConstraintMaker &m) {
//         m.left().equalToSuperview().offset(10);
//         m.right().equalToSuperview().offset(-10);
//         m.top().equalTo(bottomOf(tfPassword)).offset(29);
//         m.height().equalTo(37);
//     });
// or with the kit's short forms: m.l().e(view).o(10); m.t().e(GL::b(tfPassword)).o(29); m.h().me(37);
class ConstraintMaker {
public:
    explicit ConstraintMaker(QWidget *view);
    ~ConstraintMaker();
    ConstraintMaker(const ConstraintMaker &) = delete;
    ConstraintMaker &operator=(const ConstraintMaker &) = delete;

    QWidget *view() const { return m_view; }

    Constraint &left() { return add({LayoutAttribute::Left}); }
    Constraint &right() { return add({LayoutAttribute::Right}); }
    Constraint &top() { return add({LayoutAttribute::Top}); }
    Constraint &bottom() { return add({LayoutAttribute::Bottom}); }
    Constraint &leading() { return add({LayoutAttribute::Leading}); }
    Constraint &trailing() { return add({LayoutAttribute::Trailing}); }
    Constraint &centreX() { return add({LayoutAttribute::CentreX}); }
    Constraint &centreY() { return add({LayoutAttribute::CentreY}); }
    Constraint &width() { return add({LayoutAttribute::Width}); }
    Constraint &height() { return add({LayoutAttribute::Height}); }
    // Composites: top, left, bottom and right; width and height; both centres.
    Constraint &edges();
    Constraint &size() { return add({LayoutAttribute::Width, LayoutAttribute::Height}); }
    Constraint &centre() { return add({LayoutAttribute::CentreX, LayoutAttribute::CentreY}); }

    // The UI kit's short forms. The maker's e() is all four edges; a constraint's
    // e(x) is "equal to x".
    Constraint &l() { return left(); }
    Constraint &t() { return top(); }
    Constraint &r() { return right(); }
    Constraint &b() { return bottom(); }
    Constraint &w() { return width(); }
    Constraint &h() { return height(); }
    Constraint &cx() { return centreX(); }
    Constraint &cy() { return centreY(); }
    Constraint &e() { return edges(); }
    Constraint &c() { return centre(); }

    std::vector<LayoutConstraint> records() const;

private:
    Constraint &add(QList<LayoutAttribute> attributes);

    QWidget *m_view;
    std::vector<std::unique_ptr<Constraint>> m_constraints;
};

using ConstraintBlock = std::function<void(ConstraintMaker &)>;

// Adds constraints to the view. The view lies in the parent it is laid out in; its
// frame follows at the parent's next layout pass (or layoutIfNeeded(parent)).
void makeConstraints(QWidget *view, const ConstraintBlock &block);
// Replaces each of the view's constraints with the same first side and relation
// (its other side and offset) and adds the rest: a new height, a moved top.
// Inside a class with its own updateConstraints() call it as vantro::updateConstraints.
void updateConstraints(QWidget *view, const ConstraintBlock &block);
// Replaces all of the view's constraints.
void remakeConstraints(QWidget *view, const ConstraintBlock &block);
// Removes all of the view's constraints; its frame stays where it is.
void removeConstraints(QWidget *view);

} // namespace vantro
