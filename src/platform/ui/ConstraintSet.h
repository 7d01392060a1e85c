#pragma once

#include "platform/ui/LayoutConstraint.h"

#include <QObject>

#include <vector>

class QWidget;

namespace vantro {

// The constraints installed on one view. Owned by the view (a child object), so it
// goes with the view; it follows the view to a new parent.
class ConstraintSet : public QObject {
    Q_OBJECT

public:
    enum class Mode {
        Make,     // add to what is there
        Update,   // replace the constraint of the same first side and relation, or add
        Remake,   // replace everything
    };

    static ConstraintSet *find(const QWidget *view);
    static ConstraintSet *ensure(QWidget *view);
    ~ConstraintSet() override;

    QWidget *view() const;
    const std::vector<LayoutConstraint> &constraints() const { return m_constraints; }
    bool isEmpty() const { return m_constraints.empty(); }

    // Installs and asks the parent for a layout pass.
    void install(std::vector<LayoutConstraint> constraints, Mode mode);

    // Whether the current "undetermined" report of this view has been written, so
    // that a layout pass on every resize does not repeat it.
    bool reported() const { return m_reported; }
    void setReported(bool reported) { m_reported = reported; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ConstraintSet(QWidget *view);
    void attachToParent();

    const QWidget *m_view;
    std::vector<LayoutConstraint> m_constraints;
    bool m_reported = false;
};

} // namespace vantro
