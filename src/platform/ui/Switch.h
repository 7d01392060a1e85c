#pragma once

#include <QAbstractButton>
#include <QColor>

class QPaintEvent;
class QVariantAnimation;

namespace vantro {

// An on/off switch: a knob that slides over a track filled with the "on" colour. A tap
// flips it and emits valueChanged; setting it by program emits nothing.
class Switch : public QAbstractButton {
    Q_OBJECT

public:
    explicit Switch(QWidget *parent = nullptr);
    ~Switch() override;

    bool isOn() const;
    void setOn(bool on, bool animated = false);

    QColor onTintColor() const;
    void setOnTintColor(const QColor &color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    void slideKnob(bool animated);

    QColor m_onTint = QColor(76, 217, 100);
    qreal m_knob = 0.0;     // 0 at the "off" end, 1 at the "on" end
    QVariantAnimation *m_slide;
};

} // namespace vantro
