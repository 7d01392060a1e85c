#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class ImageView;

// A settings row: a title and an arrow.
class SetTextCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(SetTextCell)
public:
    SetTextCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~SetTextCell() override;

    void updateWith(const QString &title);

    QLabel *lbTitle();
    ImageView *ivArrow();

private:
    QLabel *m_lbTitle = nullptr;
    ImageView *m_ivArrow = nullptr;
};

} // namespace vantro
