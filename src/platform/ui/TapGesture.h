#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace vantro {

// A single-tap recogniser on a view: a left press and release on the view (or on a
// part of it that does not take the press itself, such as a label) without moving
// away fires the action. Buttons and fields inside the view keep their own taps. The
// innermost view with a recogniser takes the tap; its parents do not see it.
// The recogniser belongs to the view and goes with it.
class TapGesture : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static constexpr int kSlop = 10;   // points a finger may move and still tap

    // Adds a recogniser to view; owned by view.
    static TapGesture *attach(QWidget *view, Action action);

    TapGesture(QWidget *view, Action action);
    ~TapGesture() override;

    QWidget *view() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Action m_action;
    bool m_enabled = true;
    bool m_pressed = false;
    QPoint m_pressPos;
};

} // namespace vantro
