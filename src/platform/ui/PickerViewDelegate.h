#pragma once

#include <QString>

namespace vantro {

class PickerView;

// The text of a picker's rows, and what happens when the driver turns a wheel to a row.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual QString titleForRow(PickerView *pickerView, int row, int component);
    // A wheel came to rest on another row by the driver's hand (never for selectRow()).
    virtual void didSelectRow(PickerView *pickerView, int row, int component);
};

} // namespace vantro
