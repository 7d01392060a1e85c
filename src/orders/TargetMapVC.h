#pragma once

#include "orders/RouteMapVC.h"
#include "platform/Coordinate.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;

namespace vantro {

class Button;
class CustomerPostionView;
class MapView;
class OMClientListData;
struct UserLocation;

// What the pick-up map and the trip map share: the driver's position, the route to
// the target with its bubble, the address bar, the bottom and the floating button,
// and the navigation picker with its hand-off.
//
// A screen has one position request (or its 2.0 s retry) at a time: a new one takes
// its place. Once the screen has left its navigation stack it asks for no position,
// no address and no route any more. A target whose coordinate texts do not read as
// numbers gets no route, no bubble and no hand-off.
class TargetMapVC : public RouteMapVC {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(TargetMapVC)
public:
    TargetMapVC();
    ~TargetMapVC() override;

    static constexpr int kLocationRetryMs = 2000;
    static constexpr double kRegionSpanDegrees = 0.01;

    std::shared_ptr<OMClientListData> clientData;                // the row the target belongs to
    QList<std::shared_ptr<OMClientListData>> clientListData;     // all rows of the current bookings, shared with home
    std::optional<Coordinate> clientLocation;                    // the target; absent when unreadable
    std::optional<Coordinate> currentMapLocation;                // the driver's last position that reached us
    QStringList maMapApps;                                       // the picker's choices, in the order offered

    void startLocation();
    void setMapRegionWithCoordinate(const Coordinate &coordinate);
    void startRouteRequest();

    void onClickShowNaviGuide();
    // The picker's choice: 0 is "取消", i the choice maMapApps[i - 1].
    void actionSheetClickedButtonAtIndex(int buttonIndex);

    // Made on first use, then kept.
    MapView *mapView();
    CustomerPostionView *addressView();
    Button *btnBottom();
    Button *btnNaviGuide();

    // The coordinate of a row's latitude and longitude texts; absent unless both
    // begin with a number.
    static std::optional<Coordinate> coordinateOf(const QString &latitude, const QString &longitude);

protected:
    // Adds the map view, the address bar, the bottom and the floating button and lays
    // them out; the screens add their own views after them, then run their set-up.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void addDistanceView() override;

    // The name the hand-off gives the target.
    virtual QString targetName() const = 0;
    virtual Button *makeBottomButton() = 0;
    virtual Button *makeNaviGuideButton() = 0;
    // The driver's position has arrived for the position request of that number.
    virtual void didLocate(const Coordinate &position, quint64 request);

    // The number of the screen's latest position request.
    quint64 locationRequest() const { return m_locationRequest; }
    // True once the screen was on a navigation stack and is no longer.
    bool hasLeftStack();

private:
    void didGetUserLocation(const UserLocation &userLocation, quint64 request);
    void layoutViews();

    MapView *m_mapView = nullptr;
    CustomerPostionView *m_addressView = nullptr;
    Button *m_btnBottom = nullptr;
    Button *m_btnNaviGuide = nullptr;
    quint64 m_locationRequest = 0;
    bool m_wasOnStack = false;
};

} // namespace vantro
