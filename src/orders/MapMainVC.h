#pragma once

#include "ui/BaseViewController.h"

#include <QList>

#include <memory>

namespace vantro {

class OMClientListData;

// The pick-up map of one passenger of the current bookings.
class MapMainVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MapMainVC)
public:
    MapMainVC();
    ~MapMainVC() override;

    std::shared_ptr<OMClientListData> clientData;                // the passenger to pick up
    QList<std::shared_ptr<OMClientListData>> clientListData;     // all rows of the current bookings

protected:
    void viewDidLoad() override;
};

} // namespace vantro
