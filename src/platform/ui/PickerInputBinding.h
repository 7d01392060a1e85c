#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace vantro {

class PickerInputPanel;

// Gives a text field an input view (a picker) and an accessory bar in place of the
// keyboard. Becoming the first responder slides them up from the bottom of the screen;
// ending editing, wherever the focus goes, slides them down. A hidden field can become
// the first responder too: its panel holds the focus in its place. While a field has an
// input view the keyboard's keys do not type into it.
class PickerInputBinding : public QObject {
    Q_OBJECT

public:
    // The field's binding, made on first use and owned by the field.
    static PickerInputBinding *of(QWidget *field);
    ~PickerInputBinding() override;

    QWidget *field() const;

    // The binding takes the views; they keep their own heights.
    void setInputView(QWidget *view);
    QWidget *inputView() const;
    void setInputAccessoryView(QWidget *view);
    QWidget *inputAccessoryView() const;
    PickerInputPanel *panel() const;

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

Q_SIGNALS:
    // Editing is about to begin: the moment to prepare the input view.
    void editingWillBegin();
    void editingDidEnd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PickerInputBinding(QWidget *field);

    void beginEditing();
    void focusMoved(QWidget *now);
    void endEditing();
    bool ownsFocusOf(const QWidget *widget) const;

    QWidget *m_field;
    QPointer<PickerInputPanel> m_panel;
    bool m_firstResponder = false;
};

} // namespace vantro
