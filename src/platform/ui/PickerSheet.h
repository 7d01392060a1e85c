#pragma once

#include "platform/ui/PickerInputPanel.h"

#include <QList>

namespace vantro {

class PickerToolbar;
class PickerView;

// A picker with its toolbar that slides up from the bottom of a view: "确定" reports the
// rows its wheels rest on, "取消" reports nothing; either way it slides down again.
class PickerSheet : public PickerInputPanel {
    Q_OBJECT

public:
    explicit PickerSheet(QWidget *parent = nullptr);
    ~PickerSheet() override;

    PickerView *pickerView() const;
    PickerToolbar *toolbar() const;

    // The rows now chosen, one per component.
    QList<int> selectedRows() const;

Q_SIGNALS:
    void confirmed(const QList<int> &rows);
    void cancelled();

private:
    PickerView *m_picker;
    PickerToolbar *m_toolbar;
};

} // namespace vantro
