#pragma once

#include "ui/BaseCell.h"

#include <QString>

#include <functional>
#include <memory>

namespace vantro {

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
};

} // namespace vantro
