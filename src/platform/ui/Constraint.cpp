/*
 * Turns a compact description of a constraint into separate layout records. Calls to also(),
 * relate() and offset() gather attributes, one relation and a constant, and each returns the
 * object so that they can be chained. records() then pairs every attribute with the other side,
 * and leaves out those that make no sense with a warning in the layout log. It changes nothing in
 * the constraint, so it can be called again.
 */
#include "platform/ui/Constraint.h"

#include "platform/ui/LayoutLog.h"

#include <QWidget>

namespace vantro {

namespace {

// For the log only: the object name if there is one, otherwise the class name.
QString nameOf(const QWidget *view)
{
    if (!view)
        return QStringLiteral("(none)");
    return view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className()) : view->objectName();
}

} // namespace

Constraint::Other Constraint::Other::ofNumber(qreal value)
{
    Other o;
    o.kind = Kind::Number;
    o.number = value;
    return o;
}

Constraint::Other Constraint::Other::ofSize(const QSizeF &size)
{
    Other o;
    o.kind = Kind::Size;
    o.size = size;
    return o;
}

Constraint::Other Constraint::Other::ofParent()
{
    Other o;
    o.kind = Kind::Parent;
    return o;
}

Constraint::Other Constraint::Other::ofView(QWidget *view)
{
    Other o;
    o.kind = Kind::View;
    o.view = view;
    return o;
}

Constraint::Other Constraint::Other::ofAnchor(const LayoutAnchor &anchor)
{
    Other o;
    o.kind = Kind::Anchor;
    o.view = anchor.view;
    // The anchor brings its own attribute, so the two sides may differ, unlike with ofView().
    o.attribute = anchor.attribute;
    return o;
}

Constraint::Constraint(QList<LayoutAttribute> attributes) : m_attributes(std::move(attributes)) {}

Constraint &Constraint::also(std::initializer_list<LayoutAttribute> attributes)
{
    // An attribute already in the list is skipped, since a duplicate would produce the same record
    // twice.
    for (LayoutAttribute a : attributes)
        if (!m_attributes.contains(a))
            m_attributes.append(a);
    return *this;
}

Constraint &Constraint::relate(LayoutRelation relation, const Other &other)
{
    // A second call replaces the first: one constraint holds a single relation and a single other
    // side.
    m_related = true;
    m_relation = relation;
    m_other = other;
    return *this;
}

Constraint &Constraint::offset(qreal points)
{
    m_offset = points;
    return *this;
}

std::vector<LayoutConstraint> Constraint::records(const QWidget *owner) const
{
    std::vector<LayoutConstraint> out;
    if (!m_related) {
        qCWarning(lcLayout).noquote() << "constraint of" << nameOf(owner) << "has no relation; left out";
        return out;
    }
    for (LayoutAttribute first : m_attributes) {
        LayoutConstraint c;
        c.first = first;
        c.relation = m_relation;
        // The same attribute on both sides is the default; an anchor alone overrides it below.
        c.second = first;
        c.constant = m_offset;
        switch (m_other.kind) {
        case Other::Kind::None:
            // Continues the loop over the attributes, not just the switch, so no record is made.
            continue;
        case Other::Kind::Number:
            // Adds to the offset: number 10 with offset 5 gives 15. For a size that is the length
            // itself; for an edge or centre it is the distance from the parent's same attribute.
            c.constant += m_other.number;
            c.target = isSizeAttribute(first) ? LayoutConstraint::Target::Constant : LayoutConstraint::Target::Parent;
            break;
        case Other::Kind::Size:
            // Only the attribute at fault is left out; width and height in the same list still get
            // their records.
            if (!isSizeAttribute(first)) {
                qCWarning(lcLayout).noquote() << "constraint of" << nameOf(owner) << ": a size for"
                                              << attributeName(first) << "; left out";
                continue;
            }
            c.target = LayoutConstraint::Target::Constant;
            // Each size attribute takes its own half: with 40 by 20 and no offset, the width gets
            // 40 and the height 20.
            c.constant += first == LayoutAttribute::Width ? m_other.size.width() : m_other.size.height();
            break;
        case Other::Kind::Parent:
            c.target = LayoutConstraint::Target::Parent;
            break;
        case Other::Kind::View:
        case Other::Kind::Anchor:
            if (!m_other.view) {
                qCWarning(lcLayout).noquote() << "constraint of" << nameOf(owner) << "against no view; left out";
                continue;
            }
            c.target = LayoutConstraint::Target::View;
            c.view = m_other.view;
            if (m_other.kind == Other::Kind::Anchor)
                c.second = m_other.attribute;
            break;
        }
        // Edges and centres relate to edges and centres of the same axis; sizes to sizes.
        const bool firstIsSize = isSizeAttribute(first);
        // A plain constant has no second side to compare. Otherwise a width against an edge is
        // refused, and so is a left edge against a top edge, because their axes differ.
        if (c.target != LayoutConstraint::Target::Constant
            && (firstIsSize != isSizeAttribute(c.second) || (!firstIsSize && axisOf(first) != axisOf(c.second)))) {
            qCWarning(lcLayout).noquote() << "constraint of" << nameOf(owner) << ":" << attributeName(first)
                                          << "cannot relate to" << attributeName(c.second) << "; left out";
            continue;
        }
        out.push_back(c);
    }
    return out;
}

} // namespace vantro
