#pragma once

#include "platform/ui/BarButtonItem.h"
#include "ui/Child.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace vantro {

class TextField;

// The kit's themed controls, the separator line and the delayed run. The views come
// without a parent, as from the factories of Child.
class hu {
public:
    // A plain view of rgb(209,209,209) with a zero frame: the caller gives it its
    // length and thickness with constraints.
    static QWidget *hw_lineView();

    // Round outlined choice labels: clipped, radius 15, a 1-point border, white or
    // clear (kept but invisible, so that switching changes nothing else).
    static void car_roundCircle_white_line(QLabel *label);
    static void car_roundCircle_none_line(QLabel *label);

    // The main action button: bold 18-point title in titleColor (both states) on
    // bgColor, clipped to radius 8; no action and no size (the caller's constraints).
    static Button *hw_roundButtonWithTitle(const QString &title, const QColor &titleColor, const QColor &bgColor);

    // The green bottom button: 18-point white title on theme green, radius 6, sel run
    // on del on a tap; sized by the caller's constraints.
    template <class Target, class Action>
    static Button *hw_greenButtonWithTitle(const QString &title, Target *del, Action sel)
    {
        Button *button = greenButton(title);
        ControlAction::addTarget(button, del, sel);
        return button;
    }

    // The SMS screens' "获取验证码" button "btnResend": 15-point white title on theme green,
    // radius 8, sel run on del on a tap; sized by the caller's constraints.
    template <class Target, class Action>
    static Button *smsResendButton(Target *del, Action sel)
    {
        Button *button = resendButton();
        ControlAction::addTarget(button, del, sel);
        return button;
    }

    // The SMS screens' code field "tfSmsCode": the account field with the "icon_test"
    // icon, that placeholder and the number pad.
    static TextField *smsCodeField(const QString &placeHolder);
    // The SMS screens' countdown "lbCount": "60秒后重新发送" in the 15-point primary text,
    // centred, hidden until a code is sent.
    static QLabel *smsCountLabel();

    // The input field of the login and account screens: rounded (8), a 1-point theme
    // green border, white, the named icon centred unscaled in a 37 x 37 left view shown
    // always, the system font of 15 and the placeholder; sized by the caller.
    static TextField *car_textFieldWithIcon(const QString &icon, const QString &placeHolder);

    // A bar item whose view is a white 15-point title button exactly as wide as its
    // title, sel run on del on a tap.
    template <class Target, class Action>
    static std::shared_ptr<BarButtonItem> hw_itemWithTitle(const QString &title, Target *del, Action sel)
    {
        return BarButtonItem::withView(Child::buttonWithTitle(title, 15, QColor(255, 255, 255), del, sel));
    }

    // Runs block once on the main thread after the delay cut toward zero to whole
    // seconds (0.9 runs at the next turn of the event loop, 2.5 after 2 seconds), on
    // the platform's clock. Callable from any thread; cannot be cancelled.
    static void hw_delayWith(float delay, std::function<void()> block);
    static void hw_delay1SecondDo(std::function<void()> block);

private:
    static Button *greenButton(const QString &title);
    static Button *resendButton();
    static void roundCircle(QLabel *label, const QColor &border);
};

} // namespace vantro
