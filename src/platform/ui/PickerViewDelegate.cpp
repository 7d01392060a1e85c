/*
 * Supplies the defaults: an empty title for each row and no reaction to a selection.
 */
#include "platform/ui/PickerViewDelegate.h"

namespace vantro {

QString PickerViewDelegate::titleForRow(PickerView *, int, int)
{
    return {};
}

void PickerViewDelegate::didSelectRow(PickerView *, int, int)
{
}

} // namespace vantro
