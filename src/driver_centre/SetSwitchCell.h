#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class Switch;

// A settings row: a title and a switch (which does nothing of itself).
class SetSwitchCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(SetSwitchCell)
public:
    SetSwitchCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~SetSwitchCell() override;

    void updateWith(const QString &title, bool on);

    QLabel *lbTitle();
    Switch *uiSwitch();

private:
    QLabel *m_lbTitle = nullptr;
    Switch *m_uiSwitch = nullptr;
};

} // namespace vantro
