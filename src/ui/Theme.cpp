/*
 * Hands the palette to the shared UiStyle, makes fonts of a given pixel height and answers the
 * screen width, which a file-level override can replace.
 */
#include "ui/Theme.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Window.h"

#include <QApplication>

namespace vantro {

namespace {
int g_screenWidth = 0;
}

void Theme::install()
{
    UiStyle style;
    style.tint = themeGreen();
    style.text = textPrimary();
    style.secondaryText = textSecondary();
    style.separator = separator();
    style.pressedBackground = background();
    style.dimming = dimmed();
    UiStyle::setCurrent(style);
}

QFont Theme::systemFont(qreal points)
{
    // Rounded to whole pixels and kept at 1 or more, as Qt takes no pixel size of 0: 14.5 gives
    // 15, 0.2 gives 1.
    QFont font = Fonts::pixels(qMax(1, qRound(points)));
    font.setFamily(QApplication::font().family());
    font.setWeight(QFont::Normal);
    return font;
}

QFont Theme::boldSystemFont(qreal points)
{
    QFont font = systemFont(points);
    font.setWeight(QFont::Bold);
    return font;
}

int Theme::screenWidth()
{
    return g_screenWidth > 0 ? g_screenWidth : Window::screenWidth();
}

void Theme::setScreenWidth(int points)
{
    // A negative width counts as 0 and so clears the override.
    g_screenWidth = qMax(points, 0);
}

} // namespace vantro
