/*
 * Gives a plain text edit short names for its text and placeholder, and keeps the requested
 * background colour beside the palette. The constructor sets font and text colours first, then
 * applies the default background through the public setter.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"

namespace vantro {

TextView::TextView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(Fonts::pixels(15));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    palette.setColor(QPalette::Text, UiStyle::current().text);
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
    // An invalid QColor still reports full alpha, so the alpha test alone would miss it.
    const bool clear = !color.isValid() || color.alpha() == 0;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, clear ? QColor(Qt::transparent) : color);
    setPalette(palette);
    // The viewport is a widget of its own: both fills must be off for a view beneath to show.
    viewport()->setAutoFillBackground(!clear);
    setAutoFillBackground(!clear);
}

QColor TextView::backgroundColor() const
{
    return m_background;
}

} // namespace vantro
