#include "platform/ui/TextView.h"

namespace vantro {

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    setBackgroundColor(m_background);
}

TextView::~TextView() = default;

QString TextView::text() const
{
    return toPlainText();
}

void TextView::setText(const QString &text)
{
    setPlainText(text);
}

QString TextView::placeholder() const
{
    return placeholderText();
}

void TextView::setPlaceholder(const QString &placeholder)
{
    setPlaceholderText(placeholder);
}

void TextView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    const bool clear = !color.isValid() || color.alpha() == 0;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, clear ? QColor(Qt::transparent) : color);
    setPalette(palette);
    viewport()->setAutoFillBackground(!clear);
    setAutoFillBackground(!clear);
}

QColor TextView::backgroundColor() const
{
    return m_background;
}

} // namespace vantro
