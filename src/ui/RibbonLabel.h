#pragma once

#include <QColor>
#include <QLabel>

class QPaintEvent;

namespace vantro {

// A label drawn as a band turned about its centre: its text centred on the band's
// colour. The widget is the band's bounding box, so that nothing of the turned band is
// cut but by the views around it (a cell's corner makes it a ribbon).
class RibbonLabel : public QLabel {
    Q_OBJECT

public:
    RibbonLabel(const QString &text, qreal bandLength, qreal degrees, QWidget *parent = nullptr);
    ~RibbonLabel() override;

    void setBandColor(const QColor &color);
    QColor bandColor() const { return m_band; }
    qreal bandLength() const { return m_length; }
    qreal bandHeight() const;
    qreal degrees() const { return m_degrees; }

    // The bounding box of the turned band.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_length;
    qreal m_degrees;
    QColor m_band;
};

} // namespace vantro
