#pragma once

#include <QAbstractButton>
#include <QObject>

#include <cstddef>
#include <type_traits>

namespace vantro {

// Attaches an action to a control's touch-up-inside (a press released on it): `sel`
// is run on `del`, with the control when it takes one:
//     addTarget(button, this, &LoginMainVC::btnLoginOnClicked);   // () or (Button *)
//     addTarget(button, this, [this] { goback(); });              // a callable
// The control does not own its target: when `del` is a QObject the action ends with it.
class ControlAction {
public:
    template <class Control, class Target, class Action>
    static void addTarget(Control *control, Target *del, Action sel)
    {
        static_assert(std::is_base_of_v<QAbstractButton, Control>, "a control is a button");
        const QObject *context = contextOf(control, del);
        // Each form captures only what it calls with.
        if constexpr (std::is_member_function_pointer_v<Action>) {
            if constexpr (std::is_invocable_v<Action, Target *, Control *>)
                QObject::connect(control, &QAbstractButton::clicked, context, [control, del, sel] { (del->*sel)(control); });
            else
                QObject::connect(control, &QAbstractButton::clicked, context, [del, sel] { (del->*sel)(); });
        } else if constexpr (std::is_invocable_v<Action, Control *>) {
            QObject::connect(control, &QAbstractButton::clicked, context, [control, sel] { sel(control); });
        } else {
            QObject::connect(control, &QAbstractButton::clicked, context, [sel] { sel(); });
        }
    }

    // A callable without a target: it lives as long as the control.
    template <class Control, class Action>
    static void addTarget(Control *control, std::nullptr_t, Action sel)
    {
        addTarget(control, control, std::move(sel));
    }

private:
    template <class Control, class Target>
    static const QObject *contextOf(Control *control, Target *del)
    {
        if constexpr (std::is_base_of_v<QObject, Target>)
            return del ? static_cast<const QObject *>(del) : control;
        else
            return control;
    }
};

} // namespace vantro
