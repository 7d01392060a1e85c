#include "ui/hu.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cmath>

namespace vantro {

namespace {

// hw_delayWith gets here on the application's thread, or on the caller's own when no application
// object exists.
void schedule(int ms, std::function<void()> block)
{
    Platform::get().clock->singleShot(ms, nullptr, std::move(block));
}

} // namespace

QWidget *hu::hw_lineView()
{
    return Child::viewWithColor(Theme::separator(), QRect(0, 0, 0, 0));
}

void hu::roundCircle(QLabel *label, const QColor &border)
{
    // of() finds the layer made by an earlier call, so switching a label between white and clear
    // changes one layer and adds none.
    ViewLayer *layer = ViewLayer::of(label);
    layer->setMasksToBounds(true);
    layer->setCornerRadius(15);
    layer->setBorderWidth(1);
    layer->setBorderColor(border);
}

void hu::car_roundCircle_white_line(QLabel *label)
{
    roundCircle(label, QColor(255, 255, 255));
}

void hu::car_roundCircle_none_line(QLabel *label)
{
    // The layer skips painting a border whose colour has alpha 0, though the width stays 1.
    roundCircle(label, Qt::transparent);
}

Button *hu::hw_roundButtonWithTitle(const QString &title, const QColor &titleColor, const QColor &bgColor)
{
    auto *button = new Button;   // handed to the caller
    button->setTitle(title, Button::State::Normal);
    button->setTitle(title, Button::State::Highlighted);
    button->setFont(Theme::boldSystemFont(18));
    button->setTitleColor(titleColor, Button::State::Normal);
    button->setTitleColor(titleColor, Button::State::Highlighted);
    ViewLayer *layer = ViewLayer::of(button);
    layer->setBackgroundColor(bgColor);
    // The rounded background needs no clipping, since the layer paints it rounded; this setting
    // concerns child views with backgrounds of their own.
    layer->setMasksToBounds(true);
    layer->setCornerRadius(8);
    return button;
}

Button *hu::resendButton()
{
    Button *button = hw_roundButtonWithTitle(QStringLiteral("获取验证码"), Theme::white(), Theme::themeGreen());
    button->setObjectName(QStringLiteral("btnResend"));
    button->setFont(Theme::systemFont(15));
    return button;
}

TextField *hu::smsCodeField(const QString &placeHolder)
{
    TextField *field = car_textFieldWithIcon(QStringLiteral("icon_test"), placeHolder);
    field->setObjectName(QStringLiteral("tfSmsCode"));
    field->setKeyboardType(TextField::KeyboardType::NumberPad);
    return field;
}

QLabel *hu::smsCountLabel()
{
    QLabel *label = Child::labelWithTitle(QStringLiteral("60秒后重新发送"), 15, Theme::textPrimary());
    label->setObjectName(QStringLiteral("lbCount"));
    label->setAlignment(Qt::AlignCenter);
    label->setHidden(true);
    return label;
}

// The part of hw_greenButtonWithTitle that does not depend on the target's type; the template adds
// only the action.
Button *hu::greenButton(const QString &title)
{
    auto *button = new Button;   // handed to the caller
    button->setTitle(title, Button::State::Normal);
    button->setTitle(title, Button::State::Highlighted);
    button->setFont(Theme::systemFont(18));
    button->setTitleColor(Theme::white(), Button::State::Normal);
    button->setTitleColor(Theme::white(), Button::State::Highlighted);
    ViewLayer::setBackgroundColor(button, Theme::themeGreen());
    GL::gg_roundCornerWith(button, 6);
    return button;
}

TextField *hu::car_textFieldWithIcon(const QString &icon, const QString &placeHolder)
{
    auto *field = new TextField;   // handed to the caller
    GL::gg_roundCornerWith(field, 8);
    GL::gg_borderColor(field, Theme::themeGreen(), 1);
    ViewLayer::setBackgroundColor(field, Theme::white());
    ImageView *iconView = CZ::imageViewWithImageName(icon);
    iconView->resize(37, 37);
    iconView->setContentMode(ImageView::ContentMode::Centre);
    field->setLeftView(iconView);
    field->setLeftViewMode(TextField::ViewMode::Always);
    field->setFont(Theme::systemFont(15));
    field->setPlaceholderText(placeHolder);
    return field;
}

void hu::hw_delayWith(float delay, std::function<void()> block)
{
    // Whole seconds only, as nanoseconds from now; what is not in the future runs at
    // the next turn of the loop.
    const double seconds = std::trunc(double(delay));
    // For a delay of 2.5 the seconds are 2, which gives 2000000000 nanoseconds and then 2000
    // milliseconds.
    const double nanoseconds = seconds * 1000000000.0;
    const double ms = nanoseconds / 1000000.0;
    // Converting NaN or a too large double to int is undefined, so both are caught before the
    // cast. NaN fails every comparison and needs its own test. Long delays stop at INT_MAX
    // milliseconds, about 24.8 days.
    const int delayMs = ms <= 0 || std::isnan(ms) ? 0 : ms >= INT_MAX ? INT_MAX : int(ms);
    QCoreApplication *app = QCoreApplication::instance();
    // The calling thread may have no event loop or may end before the delay does. The delay starts
    // when the queued call runs, so a busy main thread adds to it.
    if (app && QThread::currentThread() != app->thread()) {
        // The lambda is mutable so that the block can be moved out of it rather than copied.
        QMetaObject::invokeMethod(app, [delayMs, block = std::move(block)]() mutable { schedule(delayMs, std::move(block)); },
                                  Qt::QueuedConnection);
        return;
    }
    schedule(delayMs, std::move(block));
}

void hu::hw_delay1SecondDo(std::function<void()> block)
{
    hw_delayWith(1, std::move(block));
}

} // namespace vantro
