#pragma once

#include "ui/BaseViewController.h"

#include <QList>

#include <memory>

namespace vantro {

class OMClientListData;

// The arrival screen at the end of a trip, with every row of the trip.
class ResultVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ResultVC)
public:
    ResultVC();
    ~ResultVC() override;

    QList<std::shared_ptr<OMClientListData>> clientDatas;    // the trip's rows, picked up or not

protected:
    void viewDidLoad() override;
};

} // namespace vantro
