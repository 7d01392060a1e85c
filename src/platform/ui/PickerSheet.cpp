/*
 * Joins a picker and a toolbar into one sliding panel and turns the toolbar's buttons into
 * results. Either button dismisses the sheet first, so dismissed() comes before cancelled() or
 * confirmed().
 */
#include "platform/ui/PickerSheet.h"

#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"

namespace vantro {

PickerSheet::PickerSheet(QWidget *parent)
    : PickerInputPanel(parent)
    , m_picker(new PickerView(this))
    , m_toolbar(new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确定"), this))
{
    setObjectName(QStringLiteral("pickerSheet"));
    m_picker->setObjectName(QStringLiteral("pickerView"));
    m_toolbar->setObjectName(QStringLiteral("pickerToolbar"));
    setAccessoryView(m_toolbar);
    setInputView(m_picker);
    connect(m_toolbar, &PickerToolbar::cancelClicked, this, [this] {
        dismiss();
        Q_EMIT cancelled();
    });
    connect(m_toolbar, &PickerToolbar::doneClicked, this, [this] {
        // Read before dismiss(), whose signal may run slots that change the picker.
        const QList<int> rows = selectedRows();
        dismiss();
        Q_EMIT confirmed(rows);
    });
}

PickerSheet::~PickerSheet() = default;

PickerView *PickerSheet::pickerView() const
{
    return m_picker;
}

PickerToolbar *PickerSheet::toolbar() const
{
    return m_toolbar;
}

QList<int> PickerSheet::selectedRows() const
{
    QList<int> rows;
    // Rows follow component order: two wheels resting on 3 and 0 give [3, 0], and no components
    // give an empty list.
    for (int c = 0; c < m_picker->numberOfComponents(); ++c)
        rows.append(m_picker->selectedRowInComponent(c));
    return rows;
}

} // namespace vantro
