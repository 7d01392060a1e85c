#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vantro {

// A form row outside a table: a white strip as wide as the screen and 45 points high
// with a hairline along its top and bottom edges. The screen adds a title on the left,
// a field or a second label in the middle and an accessory on the right, then places
// the row itself.
class InputCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 45;

    // A given parent is kept; the frame is always the screen's width by 45 at (0, 0).
    explicit InputCellView(QWidget *parent = nullptr);
    ~InputCellView() override;

    QWidget *vTop() const { return m_vTop; }
    QWidget *vBottom() const { return m_vBottom; }
    // The title label once one was added, else null.
    QLabel *lbTitle() const { return m_lbTitle; }

    // Each takes the view. The title keeps the size its text has now: set the text first.
    void addTitleLabel(QLabel *label);
    void addInputField(QLineEdit *field);
    // To the right of the title label (or 15 points in from the left without one).
    void addSecondLabel(QLabel *label);
    void addRightView(QWidget *view);
    void showRightArrow();

private:
    QWidget *m_vTop;
    QWidget *m_vBottom;
    QLabel *m_lbTitle = nullptr;
};

} // namespace vantro
