#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

namespace vantro {

// A row of segments with one chosen: outlined and titled in the tint colour, the chosen
// one filled with it. A tap on another segment chooses it and emits valueChanged; choosing
// by program emits nothing.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(const QStringList &titles = {}, QWidget *parent = nullptr);
    ~SegmentedControl() override;

    QStringList titles() const;
    void setTitles(const QStringList &titles);
    int numberOfSegments() const;
    QString titleForSegment(int index) const;

    int selectedSegmentIndex() const;
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const;
    void setTintColor(const QColor &color);

    QRect rectForSegment(int index) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int segmentAt(const QPoint &pos) const;

    QStringList m_titles;
    int m_selected = kNoSegment;
    int m_pressed = kNoSegment;
    QColor m_tint;
};

} // namespace vantro
