#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

// A row with a title at the left and a subtitle at the right.
class SetTextSubCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(SetTextSubCell)
public:
    SetTextSubCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~SetTextSubCell() override;

    void updateWith(const QString &title, const QString &sub);

    QLabel *lbTitle();
    QLabel *lbSubTitle();

private:
    QLabel *m_lbTitle = nullptr;
    QLabel *m_lbSubTitle = nullptr;
};

} // namespace vantro
