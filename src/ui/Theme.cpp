#include "ui/Theme.h"

#include "platform/ui/Window.h"

#include <QApplication>

namespace vantro {

namespace {
int g_screenWidth = 0;
}

QFont Theme::systemFont(qreal points)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(qMax(1, qRound(points)));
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
    g_screenWidth = qMax(points, 0);
}

} // namespace vantro
