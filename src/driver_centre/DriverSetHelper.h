#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

#include <QString>
#include <QStringList>

namespace vantro {

class PickerView;

// The option lists behind every picker of the settings, registration and vetting
// screens, and the one kind they show now. A screen sets the kind right before it
// shows its picker and reads it back when the choice is confirmed: the kind is
// process-wide, not a picker's. Main thread only.
class DriverSetHelper : public PickerViewDataSource, public PickerViewDelegate {
public:
    static DriverSetHelper &instance();
    // Back to kind 0, as at the start of a run (the lists never change).
    static void reset();
    // A new wheel "pv", the screen's width and the default height, on these lists.
    static PickerView *makePickerView();

    unsigned pvType() const { return m_pvType; }
    void setPvType(unsigned type) { m_pvType = type; }

    int numberOfComponentsInPickerView(PickerView *pickerView) override;
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    // "" for an unknown kind and for a row or column outside the kind's lists (an
    // empty wheel reports row -1).
    QString titleForRow(PickerView *pickerView, int row, int component) override;

    const QStringList &arrSeatOptions();
    const QStringList &arrTypeOptions();
    const QStringList &arrRadioOptions();
    const QStringList &arrLineFromOptions();
    const QStringList &arrLineToOptions();
    const QStringList &arrProvOptions();
    const QStringList &arrAZOptions();

private:
    DriverSetHelper() = default;

    // The list a column of the current kind draws from; null where it has none.
    const QStringList *listFor(int component);

    unsigned m_pvType = 0;
    QStringList m_seats, m_types, m_radios, m_lineFrom, m_lineTo, m_provinces, m_letters;
};

} // namespace vantro
