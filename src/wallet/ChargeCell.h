#pragma once

#include "ui/BaseCell.h"

class QLabel;

namespace vantro {

class OMChargeHistData;

// A card of the top-up history: the amount, when, the order number and its status.
class ChargeCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(ChargeCell)
public:
    ChargeCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~ChargeCell() override;

    static qreal cellHeight() { return 150.0; }

    void updateWith(const OMChargeHistData &topUp);

    QLabel *lbAmount();
    QLabel *lbTime();
    QLabel *lbOrderNo();
    QLabel *lbStatus();

private:
    QLabel *m_lbTotal = nullptr;
    QLabel *m_lbAmount = nullptr;
    QLabel *m_lbTime = nullptr;
    QLabel *m_lbOrderNo = nullptr;
    QLabel *m_lbStatusTitle = nullptr;
    QLabel *m_lbStatus = nullptr;
};

} // namespace vantro
