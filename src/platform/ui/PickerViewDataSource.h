#pragma once

namespace vantro {

class PickerView;

// How many wheels a picker has and how many rows each turns through. The picker reads
// them (and its titles) when it is reloaded.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;

    virtual int numberOfComponentsInPickerView(PickerView *pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView *pickerView, int component) = 0;
};

} // namespace vantro
