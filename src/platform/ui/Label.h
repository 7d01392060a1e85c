#pragma once

#include <QLabel>

namespace vantro {

// A label as the phone draws one: a plain text that does not fit its frame is cut at
// the tail with "…", on its one line, or on the last line that its line limit
// (IntrinsicSize::setNumberOfLines) and its height allow. A text that fits is drawn
// as QLabel draws it; text() stays the whole text.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    ~Label() override;

    // The text as drawn at the label's size, its lines joined by "\n"; the text itself
    // when it fits (or is no plain text).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
    bool elides() const;
    QString cutText() const;
};

} // namespace vantro
