#pragma once

#include "ui/BaseCell.h"

#include <QString>

class QLabel;

namespace vantro {

class ImageView;
class OMOrderHistData;

// A row of the booking history: when, from where to where, the status and the fee.
class OrderHistCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(OrderHistCell)
public:
    OrderHistCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~OrderHistCell() override;

    static qreal cellHeight() { return 100.0; }

    void updateWith(const OMOrderHistData &booking);

private:
    void layoutSubviews();

    // Made on first use, then kept.
    ImageView *ivStart();
    ImageView *ivEnd();
    QLabel *lbTime();
    QLabel *lbStart();
    QLabel *lbEnd();
    QLabel *lbStatus();
    QLabel *lbCost();

    ImageView *m_ivStart = nullptr;
    ImageView *m_ivEnd = nullptr;
    QLabel *m_lbTime = nullptr;
    QLabel *m_lbStart = nullptr;
    QLabel *m_lbEnd = nullptr;
    QLabel *m_lbStatus = nullptr;
    QLabel *m_lbCost = nullptr;
};

} // namespace vantro
