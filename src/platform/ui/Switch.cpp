/*
 * Paints a sliding switch by hand on top of QAbstractButton's checked state. A click arrives in
 * nextCheckState and program code comes through setOn; both change the checked state first and
 * then call slideKnob, which takes its target from it. The slide animation feeds m_knob, and
 * paintEvent derives the knob's place and the track's colour from that one value.
 */
#include "platform/ui/Switch.h"

#include <QPainter>
#include <QVariantAnimation>

namespace vantro {

Switch::Switch(QWidget *parent)
    : QAbstractButton(parent)
    , m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    m_slide->setDuration(150);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knob = value.toReal();
        update();
    });
}

Switch::~Switch() = default;

bool Switch::isOn() const
{
    return isChecked();
}

void Switch::setOn(bool on, bool animated)
{
    // setChecked does not pass through nextCheckState, so valueChanged stays silent here.
    setChecked(on);
    slideKnob(animated);
}

QColor Switch::onTintColor() const
{
    return m_onTint;
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

QSize Switch::sizeHint() const
{
    return QSize(51, 31);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 51 by 31 shape is scaled to fit and centred: a widget of 102 by 40 gets a track about
    // 65.8 wide, starting near x 18.1.
    const QSizeF size = QSizeF(sizeHint()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF track(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    const qreal radius = track.height() / 2.0;
    const QColor off(229, 229, 234);
    const QColor fill = QColor::fromRgbF(off.redF() + (m_onTint.redF() - off.redF()) * m_knob,
                                         off.greenF() + (m_onTint.greenF() - off.greenF()) * m_knob,
                                         off.blueF() + (m_onTint.blueF() - off.blueF()) * m_knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 4.0;
    // On a track of 51 by 31 the knob is 27 wide and travels 20, from x 2 to x 22.
    const qreal x = track.left() + 2.0 + (track.width() - knob - 4.0) * m_knob;
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(QRectF(x, track.top() + 2.5, knob, knob));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2.0, knob, knob));
}

void Switch::nextCheckState()
{
    // Flips the checked state that slideKnob and the signal read, so it comes first.
    QAbstractButton::nextCheckState();
    slideKnob(true);
    Q_EMIT valueChanged(isChecked());
}

void Switch::slideKnob(bool animated)
{
    const qreal target = isChecked() ? 1.0 : 0.0;
    m_slide->stop();
    if (!animated || !isVisible()) {
        m_knob = target;
        update();
        return;
    }
    // Starting from the present m_knob lets a slide turned round halfway go on without a jump.
    m_slide->setStartValue(m_knob);
    m_slide->setEndValue(target);
    m_slide->start();
}

} // namespace vantro
