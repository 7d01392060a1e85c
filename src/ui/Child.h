#pragma once

#include "ui/Button.h"
#include "ui/ControlAction.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vantro {

class TextField;

// The size of a bold font, for the bold form of labelWithTitle.
struct BoldFontSize {
    qreal points;
};

// The kit's factories of buttons, labels, plain views and text fields, in the
// application's style. Each makes a new control, sets it up completely and hands it
// over without a parent: the caller adds it to a view and places it.
class Child {
public:
    // A custom button with the title and its colour in the normal and highlighted
    // states, the system font of fontSize, sel run on del on a tap, sized to fit.
    template <class Target, class Action>
    static Button *buttonWithTitle(const QString &title, qreal fontSize, const QColor &color, Target *del, Action sel)
    {
        Button *button = titleButton(title, fontSize, color);
        ControlAction::addTarget(button, del, sel);
        button->sizeToFit();
        return button;
    }

    // A custom button with the image imageNor, and imageSel while pressed; no title;
    // sel run on del on a tap; sized to fit. A name without an image shows nothing.
    template <class Target, class Action>
    static Button *buttonWithImageNor(const QString &imageNor, const QString &imageSel, Target *del, Action sel)
    {
        Button *button = imageButton(imageNor, imageSel);
        ControlAction::addTarget(button, del, sel);
        button->sizeToFit();
        return button;
    }

    // A one-line plain-text label with the text, a clear background, the colour and the
    // system font (regular or bold), sized to its text; empty text gives zero size.
    static QLabel *labelWithTitle(const QString &title, qreal fontSize, const QColor &color);
    static QLabel *labelWithTitle(const QString &title, BoldFontSize boldFontSize, const QColor &color);

    // A plain view of the colour, with the frame or a zero one (for constraints).
    static QWidget *viewWithColor(const QColor &color, const QRect &frame);
    static QWidget *viewWithColor(const QColor &color);

    // A borderless field holding text, with the placeholder and the system font of
    // fontSize, sized to fit, then given a clear background.
    // "Filed" is the system's own spelling, kept on purpose.
    static TextField *textFiledWithText(const QString &text, const QString &placehold, qreal fontSize);

private:
    static Button *titleButton(const QString &title, qreal fontSize, const QColor &color);
    static Button *imageButton(const QString &imageNor, const QString &imageSel);
};

} // namespace vantro
