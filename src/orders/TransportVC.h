#pragma once

#include "ui/BaseViewController.h"

#include <QList>

#include <memory>

namespace vantro {

class OMClientListData;

// The trip map with the passengers picked up.
class TransportVC : public BaseViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(TransportVC)
public:
    TransportVC();
    ~TransportVC() override;

    std::shared_ptr<OMClientListData> clientData;                // the first passenger picked up
    QList<std::shared_ptr<OMClientListData>> clientListData;     // all rows of the current bookings

protected:
    void viewDidLoad() override;
};

} // namespace vantro
