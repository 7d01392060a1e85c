#pragma once

#include "ui/BaseCell.h"

class QLabel;

namespace vantro {

class ImageView;

// A payment channel's row: its icon, its name and the tick of the chosen one.
class ChargeMethodCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(ChargeMethodCell)
public:
    ChargeMethodCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~ChargeMethodCell() override;

    // "icon_o_a" when checked, "icon_o_b" when not.
    void updateWithChecked(bool checked);
    bool isChecked() const { return m_checked; }

    ImageView *ivIcon();
    QLabel *lbTitle();
    ImageView *ivCheck();

private:
    ImageView *m_ivIcon = nullptr;
    QLabel *m_lbTitle = nullptr;
    ImageView *m_ivCheck = nullptr;
    bool m_checked = false;
};

} // namespace vantro
