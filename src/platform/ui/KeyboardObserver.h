#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vantro {

// The keyboard as screens see it. A desktop has no on-screen keyboard: it "shows" while
// a text field has the focus and "hides" when no text field has it; its height is 0.
// The keyboard manager's switches (automatic field handling, its toolbar) are kept here
// so that screens can turn them off and on; on a desktop nothing else depends on them.
class KeyboardObserver : public QObject {
    Q_OBJECT
public:
    static KeyboardObserver &instance();

    bool isKeyboardShown() const { return !m_field.isNull(); }
    int keyboardHeight() const { return 0; }
    // The text field that has the keyboard, or null.
    QWidget *editingField() const { return m_field; }

    // Ends editing inside view (or in view itself): the field loses the focus and the
    // keyboard hides. True when a field inside view had the focus.
    static bool endEditing(QWidget *view);
    // Whether a widget takes typed text (a field, a text area, a spin box).
    static bool takesText(const QWidget *widget);

    bool isManagerEnabled() const { return m_managerEnabled; }
    void setManagerEnabled(bool enabled) { m_managerEnabled = enabled; }
    bool isToolbarEnabled() const { return m_toolbarEnabled; }
    void setToolbarEnabled(bool enabled) { m_toolbarEnabled = enabled; }

Q_SIGNALS:
    void keyboardWillShow(int height);
    void keyboardDidShow(int height);
    void keyboardWillHide(int height);
    void keyboardDidHide(int height);

private:
    KeyboardObserver();
    void focusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> m_field;
    bool m_managerEnabled = true;
    bool m_toolbarEnabled = true;
};

} // namespace vantro
