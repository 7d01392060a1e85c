#pragma once

#include <QObject>

class QLabel;

namespace vantro {

// A one-line label that its layout gives less width than its text needs draws the
// text cut after its last whole character that fits, with "…"; text() stays whole.
// A label that wraps draws the lines that its line limit (IntrinsicSize::
// setNumberOfLines) and its height allow, the last one cut so. A label whose text
// fits draws as before.
class LabelElision : public QObject {
    Q_OBJECT

public:
    // Once per label; the elision lives as the label's child.
    static void elideRight(QLabel *label);

    // The text as the label draws it at its present size; the lines of a wrapping
    // label that is cut are joined by "\n".
    static QString shownText(const QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace vantro
