/*
 * Runs a description block against a temporary maker, flattens the collected constraints into
 * records in the order they were described, and hands them to the view's ConstraintSet. Make,
 * update, remake and remove share this path and differ only in the mode and the block.
 */
#include "platform/ui/ConstraintMaker.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintSet.h"

#include <QWidget>

namespace vantro {

namespace {

void install(QWidget *view, const ConstraintBlock &block, ConstraintSet::Mode mode)
{
    Q_ASSERT(view);
    ConstraintMaker maker(view);
    if (block)
        block(maker);
    ConstraintSet::ensure(view)->install(maker.records(), mode);
}

} // namespace

ConstraintMaker::ConstraintMaker(QWidget *view) : m_view(view) {}

ConstraintMaker::~ConstraintMaker() = default;

Constraint &ConstraintMaker::edges()
{
    return add({LayoutAttribute::Top, LayoutAttribute::Left, LayoutAttribute::Bottom, LayoutAttribute::Right});
}

Constraint &ConstraintMaker::add(QList<LayoutAttribute> attributes)
{
    // Held by pointer so that the reference a chain is working on stays valid when the vector
    // grows.
    m_constraints.push_back(std::make_unique<Constraint>(std::move(attributes)));
    return *m_constraints.back();
}

std::vector<LayoutConstraint> ConstraintMaker::records() const
{
    std::vector<LayoutConstraint> out;
    for (const auto &c : m_constraints) {
        std::vector<LayoutConstraint> some = c->records(m_view);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

void makeConstraints(QWidget *view, const ConstraintBlock &block)
{
    install(view, block, ConstraintSet::Mode::Make);
}

void updateConstraints(QWidget *view, const ConstraintBlock &block)
{
    install(view, block, ConstraintSet::Mode::Update);
}

void remakeConstraints(QWidget *view, const ConstraintBlock &block)
{
    install(view, block, ConstraintSet::Mode::Remake);
}

void removeConstraints(QWidget *view)
{
    // Without a block the record list is empty, and Remake with an empty list clears the set.
    install(view, nullptr, ConstraintSet::Mode::Remake);
}

} // namespace vantro
