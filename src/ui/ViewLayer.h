#pragma once

#include <QColor>
#include <QObject>

class QWidget;

namespace vantro {

// What a phone view's layer gives any widget: a background colour (with alpha),
// rounded corners, clipping to them and a border. The background is painted under
// the widget's own painting and the border over it, both anti-aliased; with clipping
// on, child views are cut at the rounded corners too. Made on first use, owned by the
// view. Main thread only.
class ViewLayer : public QObject {
    Q_OBJECT

public:
    static ViewLayer *of(QWidget *view);
    static const ViewLayer *find(const QWidget *view);   // null when never made

    // Shorthands for the background colour of any view (transparent when none was set).
    static void setBackgroundColor(QWidget *view, const QColor &color);
    static QColor backgroundColor(const QWidget *view);

    QWidget *view() const;

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ViewLayer(QWidget *view);
    void paint(QEvent *event);
    void updateMask();
    void changed();

    QColor m_background = Qt::transparent;
    qreal m_cornerRadius = 0;
    bool m_masksToBounds = false;
    QColor m_borderColor = Qt::black;
    qreal m_borderWidth = 0;
    bool m_inPaint = false;
};

} // namespace vantro
