#include "platform/ui/Fonts.h"

namespace vantro {

QFont Fonts::pixels(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    if (bold)
        font.setBold(true);   // else the weight stays the parent's
    return font;
}

QFont Fonts::applicationFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace vantro
