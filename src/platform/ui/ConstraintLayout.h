#pragma once

#include <QObject>

class QWidget;

namespace vantro {

// Lays out the constrained children of one parent view: a pass when the parent is
// resized or shown, when a child's natural size changes (Qt's layout request) and
// at the next turn of the event loop after constraints were made, updated or
// remade. The children stay plain widgets; the pass sets their geometry. Made on
// the parent when the first child gets constraints, owned by the parent.
// Debug builds report (category "vantro.layout") each view whose frame the
// constraints leave undetermined, once until its constraints change.
class ConstraintLayout : public QObject {
    Q_OBJECT

public:
    static ConstraintLayout *find(const QWidget *parent);
    static ConstraintLayout *ensure(QWidget *parent);
    ~ConstraintLayout() override;

    QWidget *parentView() const;

    // A pass at the next turn of the event loop.
    void setNeedsLayout();
    // A pass now.
    void layoutSubviews();

    int passCount() const { return m_passes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ConstraintLayout(QWidget *parent);

    const QWidget *m_parentView;
    bool m_pending = false;
    bool m_inPass = false;
    int m_passes = 0;
};

// Adds view as the topmost child of parent, shown unless it was hidden on purpose
// (setParent alone would hide it).
void addSubview(QWidget *parent, QWidget *view);

// Asks for a pass over the view's constrained children at the next turn of the loop.
void setNeedsLayout(QWidget *view);

// Lays out the view's constrained children now, and theirs, down the tree: what a
// test or a screen calls when it needs frames before the event loop turns.
void layoutIfNeeded(QWidget *view);

} // namespace vantro
