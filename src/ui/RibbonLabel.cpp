#include "ui/RibbonLabel.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace vantro {

RibbonLabel::RibbonLabel(const QString &text, qreal bandLength, qreal degrees, QWidget *parent)
    : QLabel(parent), m_length(bandLength), m_degrees(degrees)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignCenter);
}

RibbonLabel::~RibbonLabel() = default;

void RibbonLabel::setBandColor(const QColor &color)
{
    m_band = color;
    update();
}

qreal RibbonLabel::bandHeight() const
{
    return fontMetrics().height();
}

QSize RibbonLabel::sizeHint() const
{
    const qreal a = qDegreesToRadians(m_degrees);
    const qreal w = std::abs(m_length * std::cos(a)) + std::abs(bandHeight() * std::sin(a));
    const qreal h = std::abs(m_length * std::sin(a)) + std::abs(bandHeight() * std::cos(a));
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void RibbonLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_degrees);
    const QRectF band(-m_length / 2, -bandHeight() / 2, m_length, bandHeight());
    painter.fillRect(band, m_band);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(band, Qt::AlignCenter, text());
}

} // namespace vantro
