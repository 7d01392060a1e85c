#pragma once

#include "orders/TargetMapVC.h"

namespace vantro {

// The trip map: the route from the driver to the destination, the navigation
// hand-off, and on arrival the completion of every picked-up booking and the
// arrival screen.
class TransportVC : public TargetMapVC {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(TransportVC)
public:
    TransportVC();
    ~TransportVC() override;

    void setup();
    void updateUI();

    void onClickArrivedButton();
    // One "dri/updateBkStatus.shtml" for each picked-up row, in list order, none awaited.
    void updateClientBkStatus();

protected:
    void viewDidLoad() override;

    QString targetName() const override;
    Button *makeBottomButton() override;
    Button *makeNaviGuideButton() override;
};

} // namespace vantro
