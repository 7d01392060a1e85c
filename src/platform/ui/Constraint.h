#pragma once

#include "platform/ui/LayoutAnchor.h"
#include "platform/ui/LayoutConstraint.h"

#include <QList>
#include <QSizeF>

#include <type_traits>
#include <vector>

class QWidget;

namespace vantro {

// A constraint being described inside makeConstraints: one or more first sides
// (left, or all four edges), then a relation with the other side, then an offset.
// Every operation answers the constraint so that the description reads as one chain:
//     m.top().equalTo(bottomOf(tfAccount)).offset(10);      // long form
//     m.t().e(GL::b(tfAccount)).o(10);                       // the kit's short form
// The other side is another view's attribute, another view (its attribute of the
// same kind), the parent (equalToSuperview) or a number. A number is the size itself
// for width and height, and an offset from the parent's same attribute for an edge
// or a centre. The offset is added to the other side unchanged, so -10 on a right
// edge puts it 10 inside.
class Constraint {
public:
    explicit Constraint(QList<LayoutAttribute> attributes);

    // Further first sides of the same constraint: m.left().right().equalToSuperview().
    Constraint &left() { return also({LayoutAttribute::Left}); }
    Constraint &right() { return also({LayoutAttribute::Right}); }
    Constraint &top() { return also({LayoutAttribute::Top}); }
    Constraint &bottom() { return also({LayoutAttribute::Bottom}); }
    Constraint &leading() { return also({LayoutAttribute::Leading}); }
    Constraint &trailing() { return also({LayoutAttribute::Trailing}); }
    Constraint &centreX() { return also({LayoutAttribute::CentreX}); }
    Constraint &centreY() { return also({LayoutAttribute::CentreY}); }
    Constraint &width() { return also({LayoutAttribute::Width}); }
    Constraint &height() { return also({LayoutAttribute::Height}); }
    // The same in the kit's short forms: m.w().h().me(40). (e and c are not first
    // sides here: a constraint's e(x) is "equal to x".)
    Constraint &l() { return left(); }
    Constraint &t() { return top(); }
    Constraint &r() { return right(); }
    Constraint &b() { return bottom(); }
    Constraint &w() { return width(); }
    Constraint &h() { return height(); }
    Constraint &cx() { return centreX(); }
    Constraint &cy() { return centreY(); }

    Constraint &equalTo(QWidget *view) { return relate(LayoutRelation::Equal, Other::ofView(view)); }
    Constraint &equalTo(const LayoutAnchor &anchor) { return relate(LayoutRelation::Equal, Other::ofAnchor(anchor)); }
    Constraint &equalTo(const QSizeF &size) { return relate(LayoutRelation::Equal, Other::ofSize(size)); }
    template <class Number, std::enable_if_t<std::is_arithmetic_v<Number>, int> = 0>
    Constraint &equalTo(Number value) { return relate(LayoutRelation::Equal, Other::ofNumber(qreal(value))); }
    Constraint &equalToSuperview() { return relate(LayoutRelation::Equal, Other::ofParent()); }

    Constraint &lessThanOrEqualTo(QWidget *view) { return relate(LayoutRelation::LessOrEqual, Other::ofView(view)); }
    Constraint &lessThanOrEqualTo(const LayoutAnchor &anchor) { return relate(LayoutRelation::LessOrEqual, Other::ofAnchor(anchor)); }
    Constraint &lessThanOrEqualTo(const QSizeF &size) { return relate(LayoutRelation::LessOrEqual, Other::ofSize(size)); }
    template <class Number, std::enable_if_t<std::is_arithmetic_v<Number>, int> = 0>
    Constraint &lessThanOrEqualTo(Number value) { return relate(LayoutRelation::LessOrEqual, Other::ofNumber(qreal(value))); }
    Constraint &lessThanOrEqualToSuperview() { return relate(LayoutRelation::LessOrEqual, Other::ofParent()); }

    Constraint &greaterThanOrEqualTo(QWidget *view) { return relate(LayoutRelation::GreaterOrEqual, Other::ofView(view)); }
    Constraint &greaterThanOrEqualTo(const LayoutAnchor &anchor) { return relate(LayoutRelation::GreaterOrEqual, Other::ofAnchor(anchor)); }
    Constraint &greaterThanOrEqualTo(const QSizeF &size) { return relate(LayoutRelation::GreaterOrEqual, Other::ofSize(size)); }
    template <class Number, std::enable_if_t<std::is_arithmetic_v<Number>, int> = 0>
    Constraint &greaterThanOrEqualTo(Number value) { return relate(LayoutRelation::GreaterOrEqual, Other::ofNumber(qreal(value))); }
    Constraint &greaterThanOrEqualToSuperview() { return relate(LayoutRelation::GreaterOrEqual, Other::ofParent()); }

    Constraint &offset(qreal points);

    // The UI kit's short forms: e (equal), me (equal, for fixed numbers), le (at most), o (offset).
    template <class T>
    Constraint &e(const T &other) { return equalTo(other); }
    template <class T>
    Constraint &me(const T &other) { return equalTo(other); }
    template <class T>
    Constraint &le(const T &other) { return lessThanOrEqualTo(other); }
    Constraint &o(qreal points) { return offset(points); }

    // The installed form: one record per first side. Problems in the description
    // (no relation, an edge against a width, a size against a view) are reported
    // and the record left out.
    std::vector<LayoutConstraint> records(const QWidget *owner) const;

private:
    struct Other {
        enum class Kind { None, Number, Size, Parent, View, Anchor };
        Kind kind = Kind::None;
        qreal number = 0;
        QSizeF size;
        QWidget *view = nullptr;
        LayoutAttribute attribute = LayoutAttribute::Left;

        static Other ofNumber(qreal value);
        static Other ofSize(const QSizeF &size);
        static Other ofParent();
        static Other ofView(QWidget *view);
        static Other ofAnchor(const LayoutAnchor &anchor);
    };

    Constraint &also(std::initializer_list<LayoutAttribute> attributes);
    Constraint &relate(LayoutRelation relation, const Other &other);

    QList<LayoutAttribute> m_attributes;
    bool m_related = false;
    LayoutRelation m_relation = LayoutRelation::Equal;
    Other m_other;
    qreal m_offset = 0;
};

} // namespace vantro
