/*
 * Ties a field to its picker and bar through the field's PickerInputBinding, and hands the same
 * field back so that a caller can set it up within one expression.
 */
#include "ui/PickerField.h"

#include "platform/ui/PickerInputBinding.h"
#include "ui/TextField.h"

namespace vantro {

TextField *PickerField::hidden(TextField *field, const QString &name, QWidget *picker, QWidget *accessory)
{
    field->setObjectName(name);
    field->hide();
    PickerInputBinding *binding = PickerInputBinding::of(field);
    binding->setInputView(picker);
    binding->setInputAccessoryView(accessory);
    return field;
}

} // namespace vantro
