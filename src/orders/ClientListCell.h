#pragma once

#include "ui/BaseCell.h"

#include <memory>

class QLabel;

namespace vantro {

class Button;
class OMClientListData;

// A row of the passenger chooser: the passenger's name, whether he is picked up, and
// a button that calls him.
class ClientListCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(ClientListCell)
public:
    ClientListCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~ClientListCell() override;

    static qreal cellHeight() { return 44.0; }

    std::shared_ptr<OMClientListData> data;
    void setData(std::shared_ptr<OMClientListData> row);

    void btnCallOnClicked();

    // Made on first use, then kept.
    QWidget *ivPoint();
    QLabel *lbName();
    QLabel *lbStatus();
    Button *btnCall();

private:
    void layoutSubviews();
    void showStatus(bool isInCar);

    QWidget *m_ivPoint = nullptr;
    QLabel *m_lbName = nullptr;
    QLabel *m_lbStatus = nullptr;
    Button *m_btnCall = nullptr;
};

} // namespace vantro
