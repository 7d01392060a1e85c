#pragma once

#include "ui/BaseCell.h"

class QLabel;

namespace vantro {

// A row of the top-up confirmation: a grey title and its value.
class ChargeTextCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(ChargeTextCell)
public:
    ChargeTextCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~ChargeTextCell() override;

    QLabel *lbTitle();
    QLabel *lbValue();

private:
    QLabel *m_lbTitle = nullptr;
    QLabel *m_lbValue = nullptr;
};

} // namespace vantro
