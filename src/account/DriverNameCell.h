#pragma once

#include "ui/BaseCell.h"

class QLabel;

namespace vantro {

class TextField;

// A title and a short right-aligned text field: the vetting profile's name row.
class DriverNameCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(DriverNameCell)
public:
    DriverNameCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~DriverNameCell() override;

    QLabel *lbTitle();
    TextField *tfValue();

private:
    QLabel *m_lbTitle = nullptr;
    TextField *m_tfValue = nullptr;
};

} // namespace vantro
