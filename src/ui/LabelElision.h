#pragma once

#include <QObject>

class QLabel;

namespace vantro {

// Draws a one-line label's text cut at its right end with "…" when the layout gives
// it less room than the text needs; its text() stays whole. Owned by the label.
class LabelElision : public QObject {
    Q_OBJECT

public:
    static void elideRight(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LabelElision(QLabel *label);
};

} // namespace vantro
