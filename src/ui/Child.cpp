/*
 * Builds labels, buttons, plain views and text fields; where a control is sized to its content,
 * text and font go in first. Both label forms meet in makeLabel and differ only in the font they
 * pass. The two button helpers do half the work: the templates in the header call them, then
 * attach the action and size the button. No state is kept between calls.
 */
#include "ui/Child.h"

#include "platform/ui/Images.h"
#include "platform/ui/IntrinsicSize.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>
#include <QWidget>

#include <cmath>

namespace vantro {

namespace {

QLabel *makeLabel(const QString &title, const QFont &font, const QColor &color)
{
    auto *label = new QLabel;   // handed to the caller, who adds it to a view
    label->setTextFormat(Qt::PlainText);   // texts from the service are shown as they are, never as markup
    label->setText(title);
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText role, so this entry colours the title.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setFont(font);
    const QSizeF size = IntrinsicSize::of(label);
    // Rounded up, because cutting a width of 40.2 to 40 could clip the last letter; 41 holds it.
    label->resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    return label;
}

} // namespace

Button *Child::titleButton(const QString &title, qreal fontSize, const QColor &color)
{
    auto *button = new Button;   // handed to the caller
    button->setTitle(title, Button::State::Normal);
    button->setTitle(title, Button::State::Highlighted);
    button->setTitleColor(color, Button::State::Normal);
    button->setTitleColor(color, Button::State::Highlighted);
    button->setFont(Theme::systemFont(fontSize));
    return button;
}

Button *Child::imageButton(const QString &imageNor, const QString &imageSel)
{
    auto *button = new Button;   // handed to the caller
    button->setImage(imageNamed(imageNor), Button::State::Normal);
    button->setImage(imageNamed(imageSel), Button::State::Highlighted);
    return button;
}

QLabel *Child::labelWithTitle(const QString &title, qreal fontSize, const QColor &color)
{
    return makeLabel(title, Theme::systemFont(fontSize), color);
}

QLabel *Child::labelWithTitle(const QString &title, BoldFontSize boldFontSize, const QColor &color)
{
    return makeLabel(title, Theme::boldSystemFont(boldFontSize.points), color);
}

QWidget *Child::viewWithColor(const QColor &color, const QRect &frame)
{
    auto *view = new QWidget;   // handed to the caller
    view->setGeometry(frame);
    ViewLayer::setBackgroundColor(view, color);
    return view;
}

QWidget *Child::viewWithColor(const QColor &color)
{
    return viewWithColor(color, QRect());
}

TextField *Child::textFiledWithText(const QString &text, const QString &placehold, qreal fontSize)
{
    auto *field = new TextField;   // handed to the caller
    field->setText(text);
    field->setPlaceholderText(placehold);
    field->setFont(Theme::systemFont(fontSize));
    // The size is taken from what the field holds now, so text, placeholder and font must be set
    // before this.
    field->sizeToFit();
    ViewLayer::setBackgroundColor(field, Qt::transparent);
    return field;
}

} // namespace vantro
