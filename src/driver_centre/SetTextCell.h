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

    // The settings rows' title, which the switch and message rows share: made, and
    // placed 18 in from the left, centred, ending 5 before its right-hand neighbour.
    static QLabel *makeTitleLabel();
    static void placeTitle(QLabel *title, QWidget *neighbour);

private:
    QLabel *m_lbTitle = nullptr;
    ImageView *m_ivArrow = nullptr;
};

} // namespace vantro
