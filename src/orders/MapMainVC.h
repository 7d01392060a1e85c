#pragma once

#include "orders/TargetMapVC.h"

namespace vantro {

class ClientInCarStatusView;

// The pick-up map of one passenger of the current bookings: the route from the
// driver to the pick-up point, the driver's and the passenger's addresses, the call,
// the navigation hand-off, the switch to another passenger, and the two-stage
// pick-up that marks the row picked up on this device.
class MapMainVC : public TargetMapVC {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(MapMainVC)
public:
    MapMainVC();
    ~MapMainVC() override;

    void setup();
    void updateUI();

    void onClickBottomButton();
    void doCancel();
    void onClickOtherClient();
    void onClickSelectClientAtIndex(int index);

    // Made on first use, hidden, with the rows of clientListData.
    ClientInCarStatusView *clientListView();

protected:
    void viewDidLoad() override;

    QString targetName() const override;
    Button *makeBottomButton() override;
    Button *makeNaviGuideButton() override;
    void didLocate(const Coordinate &position, quint64 request) override;

private:
    void callClient();

    ClientInCarStatusView *m_clientListView = nullptr;
};

} // namespace vantro
