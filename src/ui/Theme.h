#pragma once

#include <QColor>
#include <QFont>

namespace vantro {

// The application's look: its palette, its one font family and the screen's width.
// Sizes are in points; one point is one logical pixel of the phone-sized window, so
// a font of 15 points is 15 pixels high, as on the phone.
class Theme {
public:
    static QColor themeGreen() { return {45, 193, 165}; }     // main buttons, field borders, accents
    static QColor background() { return {238, 237, 236}; }
    static QColor separator() { return {209, 209, 209}; }     // hairlines and light borders
    static QColor textPrimary() { return {0, 0, 0}; }
    static QColor textSecondary() { return {128, 128, 128}; }
    static QColor white() { return {255, 255, 255}; }
    static QColor logoutRed() { return {221, 70, 62}; }
    static QColor lightOrange() { return {255, 185, 105}; }   // the route, highlighted words
    static QColor deepOrange() { return {255, 105, 0}; }      // status and count badges
    static QColor dimmed() { return {0, 0, 0, 153}; }         // black at 60 %

    // Hands the palette to the screen layer; once at start, before any view is made.
    static void install();

    // The platform's system font (the application's default family), regular or bold.
    static QFont systemFont(qreal points);
    static QFont boldSystemFont(qreal points);

    // The width of the device's screen in points: the window's unless another device
    // size was set (a smaller phone, in tests).
    static int screenWidth();
    static void setScreenWidth(int points);   // 0: the window's again
};

} // namespace vantro
