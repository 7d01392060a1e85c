#pragma once

#include "ui/BaseCell.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace vantro {

class ImageView;
class OMClientListData;

// A row of the current bookings: the passenger, the departure time, both addresses,
// whether he is picked up, the seats, and a telephone to call him.
class MainCell : public BaseCell {
    Q_OBJECT
    VANTRO_CELL(MainCell)
public:
    MainCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~MainCell() override;

    static qreal cellHeight() { return 64.0; }

    std::shared_ptr<OMClientListData> data;
    QString mobile;
    std::function<void(const QString &)> onClickCall;   // may be absent

    void setData(std::shared_ptr<OMClientListData> row);

private:
    void layoutSubviews();
    void lbCallOnTapped();

    // Made on first use, then kept.
    ImageView *ivIcon();
    QLabel *lbName();
    QLabel *lbAddress();
    ImageView *ivFrom();
    ImageView *ivTo();
    QLabel *lbAddressFrom();
    QLabel *lbAddressTo();
    QLabel *lbStatus();
    QLabel *lbCount();
    ImageView *lbCall();

    ImageView *m_ivIcon = nullptr;
    QLabel *m_lbName = nullptr;
    QLabel *m_lbAddress = nullptr;
    ImageView *m_ivFrom = nullptr;
    ImageView *m_ivTo = nullptr;
    QLabel *m_lbAddressFrom = nullptr;
    QLabel *m_lbAddressTo = nullptr;
    QLabel *m_lbStatus = nullptr;
    QLabel *m_lbCount = nullptr;
    ImageView *m_lbCall = nullptr;
};

} // namespace vantro
