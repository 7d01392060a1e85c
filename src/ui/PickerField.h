#pragma once

#include <QString>

class QWidget;

namespace vantro {

class TextField;

// A text field that only hosts a picker: hidden, so the screen's own view (a cell,
// a label) shows the choice, while becoming its first responder slides the picker
// and its bar up.
class PickerField {
public:
    // Names and hides the field and binds the picker and the bar to it (the binding
    // takes them); returns the field.
    static TextField *hidden(TextField *field, const QString &name, QWidget *picker, QWidget *accessory);
};

} // namespace vantro
