#pragma once

#include <QColor>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QMouseEvent;
class QPaintEvent;
class QVariantAnimation;
class QWheelEvent;

namespace vantro {

class PickerViewDataSource;
class PickerViewDelegate;

// A row of wheels side by side, each turning through its own rows; the row in the band
// across the middle is the chosen one. The driver turns a wheel by dragging it, with the
// mouse wheel, or by tapping a row above or below the band; when it comes to rest on
// another row the delegate hears of it. Counts and titles are read at each reload.
class PickerView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 36;
    static constexpr int kDefaultHeight = 216;

    explicit PickerView(QWidget *parent = nullptr);
    ~PickerView() override;

    void setDataSource(PickerViewDataSource *dataSource);
    PickerViewDataSource *dataSource() const;
    void setDelegate(PickerViewDelegate *delegate);
    PickerViewDelegate *delegate() const;

    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    QString titleForRow(int row, int component) const;   // as read at the last reload

    // Turns the wheel without telling the delegate.
    void selectRow(int row, int component, bool animated = false);
    // -1 while the wheel has no rows.
    int selectedRowInComponent(int component) const;

    // Where a row shows now, in this view's coordinates (outside it when turned away).
    QRect rectForRow(int row, int component) const;

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Wheel {
        QStringList titles;
        qreal position = 0;     // the row at the band's centre, in fractions while turning
        int target = 0;         // the row it rests on, or is turning to
        int reported = 0;       // the row the delegate last heard of (or selectRow set)
        std::unique_ptr<QVariantAnimation> animation;
    };

    void readComponent(int component);
    int componentAt(const QPoint &pos) const;
    QRect columnRect(int component) const;
    void turnTo(int component, int row, bool animated, bool byUser);
    void cameToRest(int component, bool byUser);

    PickerViewDataSource *m_dataSource = nullptr;
    PickerViewDelegate *m_delegate = nullptr;
    std::vector<Wheel> m_wheels;
    QColor m_background = Qt::white;

    int m_pressedComponent = -1;
    QPointF m_pressGlobal;
    QPoint m_pressPos;
    qreal m_pressPosition = 0;
    bool m_dragging = false;
};

} // namespace vantro
