/*
 * Turns the application's focus changes into keyboard signals. The one observer keeps the focused
 * text field in m_field, and whether it is set is the whole shown state. focusChanged() compares
 * that state before and after a change and emits a will/did pair only when it flips.
 */
#include "platform/ui/KeyboardObserver.h"

#include <QApplication>
#include <QWidget>

namespace vantro {

KeyboardObserver &KeyboardObserver::instance()
{
    // Parented to the application so that it goes with it.
    static QPointer<KeyboardObserver> observer;
    if (!observer)
        observer = new KeyboardObserver;
    return *observer;
}

KeyboardObserver::KeyboardObserver() : QObject(qApp)
{
    // A plain QCoreApplication has no widgets and so no focus to follow. A field that already has
    // the focus is taken over without a signal.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, &KeyboardObserver::focusChanged);
        if (QWidget *focus = QApplication::focusWidget(); takesText(focus))
            m_field = focus;
    }
}

bool KeyboardObserver::takesText(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) && widget->isEnabled();
}

bool KeyboardObserver::endEditing(QWidget *view)
{
    if (!view)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != view && !view->isAncestorOf(focus)))
        return false;
    focus->clearFocus();
    return true;
}

void KeyboardObserver::focusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old)
    const bool wasShown = isKeyboardShown();
    // Moving from one text field to another leaves both flags true: m_field changes, but nothing
    // is emitted.
    const bool shows = takesText(now);
    m_field = shows ? now : nullptr;
    if (shows && !wasShown) {
        Q_EMIT keyboardWillShow(keyboardHeight());
        Q_EMIT keyboardDidShow(keyboardHeight());
    } else if (!shows && wasShown) {
        Q_EMIT keyboardWillHide(keyboardHeight());
        Q_EMIT keyboardDidHide(keyboardHeight());
    }
}

} // namespace vantro
