#pragma once

#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "ui/TextField.h"

namespace vantro::test {

// The picker the field shows in place of the keyboard has come to rest on its
// window's bottom edge.
inline bool pickerInPlace(TextField *field)
{
    const PickerInputPanel *panel = PickerInputBinding::of(field)->panel();
    return PickerInputBinding::of(field)->isFirstResponder() && panel && panel->isVisible() && panel->parentWidget()
           && panel->geometry().bottom() == panel->parentWidget()->height() - 1;
}

// The field's picker has slid away: nothing of it covers the screen.
inline bool pickerGone(TextField *field)
{
    const PickerInputPanel *panel = PickerInputBinding::of(field)->panel();
    return !PickerInputBinding::of(field)->isFirstResponder() && (!panel || !panel->isVisible());
}

} // namespace vantro::test
