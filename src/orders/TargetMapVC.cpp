/*
 * Locates the driver, draws the route to clientLocation and hands the trip to a navigation app.
 * startLocation() leads to didGetUserLocation(), which either schedules a retry or records the
 * position, calls the didLocate() hook, moves the map and starts the route search; the search
 * reports its length to setDistanceSum(). Answers arrive later, so each is checked against the
 * request number and hasLeftStack() before it is used.
 */
#include "orders/TargetMapVC.h"

#include "orders/BaiduMapUtil.h"
#include "orders/CustomerPostionView.h"
#include "orders/MapNavigation.h"
#include "orders/OMClientListData.h"
#include "platform/Clock.h"
#include "platform/CoordinateRegion.h"
#include "platform/MapView.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/UserLocation.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/Button.h"
#include "ui/GL.h"

namespace vantro {

TargetMapVC::TargetMapVC() = default;

TargetMapVC::~TargetMapVC()
{
    // Tests the field and does not call mapView(), which would create a map view during
    // destruction.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

// One readable text is not enough: "31.2" with an empty longitude gives no coordinate.
std::optional<Coordinate> TargetMapVC::coordinateOf(const QString &latitude, const QString &longitude)
{
    if (!beginsWithNumber(latitude) || !beginsWithNumber(longitude))
        return std::nullopt;
    return Coordinate{leadingDouble(latitude), leadingDouble(longitude)};
}

// The map goes in first, so the address bar and the buttons lie over it. All four must be added
// before layoutViews() relates them to each other.
void TargetMapVC::viewDidLoad()
{
    RouteMapVC::viewDidLoad();
    m_wasOnStack = bool(navigationController());
    QWidget *root = view();
    addSubview(root, mapView());
    addSubview(root, addressView());
    addSubview(root, btnBottom());
    addSubview(root, btnNaviGuide());
    layoutViews();
}

// In a view 600 high the bottom button spans 555 to 595, the map ends at 545 and the floating
// button at 535. The address bar covers the map from 10 to 90.
void TargetMapVC::layoutViews()
{
    makeConstraints(btnBottom(), [](ConstraintMaker &m) {
        m.l().equalToSuperview().offset(10);
        m.r().equalToSuperview().offset(-10);
        m.h().me(40);
        m.b().equalToSuperview().offset(-5);
    });
    makeConstraints(mapView(), [this](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().equalToSuperview();
        m.b().e(GL::t(btnBottom())).o(-10);
    });
    makeConstraints(addressView(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().equalToSuperview().offset(10);
        m.h().me(80);
    });
    makeConstraints(btnNaviGuide(), [this](ConstraintMaker &m) {
        m.r().e(GL::r(mapView())).o(-10);
        m.b().e(GL::b(mapView())).o(-10);
    });
}

void TargetMapVC::viewWillAppear(bool animated)
{
    RouteMapVC::viewWillAppear(animated);
    if (navigationController())
        m_wasOnStack = true;
    mapView()->viewWillAppear();
    // viewWillDisappear() clears the delegate, so it has to be set again on each appearance.
    mapView()->setDelegate(this);
}

void TargetMapVC::viewWillDisappear(bool animated)
{
    RouteMapVC::viewWillDisappear(animated);
    mapView()->viewWillDisappear();
    mapView()->setDelegate(nullptr);
}

// Also records that a stack was seen, hence not const. A screen that was never on a stack counts
// as not having left, and one put back on a stack counts as present again.
bool TargetMapVC::hasLeftStack()
{
    if (navigationController()) {
        m_wasOnStack = true;
        return false;
    }
    return m_wasOnStack;
}

// The position ------------------------------------------------------------------

void TargetMapVC::startLocation()
{
    if (hasLeftStack())
        return;
    // A later request (a retry, a passenger switch) makes every earlier one void.
    const quint64 request = ++m_locationRequest;
    BaiduMapUtil::instance().startLocationWithCallback(
        [weak = weakFromThis(), request](const UserLocation &userLocation) {
            const auto self = weak.lock();
            if (self && self->m_locationRequest == request && !self->hasLeftStack())
                self->didGetUserLocation(userLocation, request);
        });
}

// Without a position the request is repeated after 2 s, with no limit on the number of tries: the
// chain ends when a position arrives, a newer request takes over or the screen has left its stack.
void TargetMapVC::didGetUserLocation(const UserLocation &userLocation, quint64 request)
{
    if (!userLocation.location) {
        Platform::get().clock->singleShot(kLocationRetryMs, this, [this, request] {
            if (m_locationRequest == request)
                startLocation();
        });
        return;
    }
    const Coordinate position = userLocation.location->coordinate;
    mapView()->setShowsUserLocation(true);
    mapView()->updateLocationData(userLocation);
    currentMapLocation = position;
    // currentMapLocation is already set when the hook runs, and the route is requested after it,
    // so an override can still change clientLocation for this route. The request number lets it
    // compare a later answer of its own with locationRequest().
    didLocate(position, request);
    setMapRegionWithCoordinate(position);
    startRouteRequest();
}

void TargetMapVC::didLocate(const Coordinate &, quint64) {}

void TargetMapVC::setMapRegionWithCoordinate(const Coordinate &coordinate)
{
    // The map view centres a region on its centre itself.
    mapView()->setRegion(CoordinateRegion{coordinate, kRegionSpanDegrees, kRegionSpanDegrees}, true);
}

void TargetMapVC::startRouteRequest()
{
    if (hasLeftStack())
        return;
    if (!clientLocation) {
        // No route to draw: nor may an earlier target's route stay, or come.
        BaiduMapUtil::instance().forgetRouteSearchesFor(mapView());
        mapView()->removeAnnotations(mapView()->annotations());
        mapView()->removeOverlays(mapView()->overlays());
        return;
    }
    const UserLocation &from = BaiduMapUtil::instance().currentUserLoction();
    // With no position yet nothing is drawn; didGetUserLocation() calls this method again once
    // there is one.
    if (!from.location)
        return;
    BaiduMapUtil::instance().startRouteSearchFrom(from.location->coordinate, *clientLocation, mapView(), this,
                                                  [this](qint64 sum) { setDistanceSum(sum); });
}

// The target is tested again because it may have become absent during the delay after the end
// mark's view was made.
void TargetMapVC::addDistanceView()
{
    if (clientLocation)
        placeDistanceMark(mapView(), *clientLocation);
}

// The navigation picker -----------------------------------------------------------

void TargetMapVC::onClickShowNaviGuide()
{
    // Refreshed at each opening and kept in the member, because the chosen index is later resolved
    // against this same list.
    maMapApps = MapNavigation::availableTitles();
    ActionSheet::showSheet(view(), QStringLiteral("选择导航程序"), QStringLiteral("取消"), maMapApps,
                           [weak = weakFromThis()](int index) {
                               if (const auto self = weak.lock())
                                   self->actionSheetClickedButtonAtIndex(index);
                           });
}

void TargetMapVC::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    // With three titles, 1 to 3 are valid and map to entries 0 to 2; 0 and anything above 3 do
    // nothing. The driver's position may still be absent and is passed on as it is, while the
    // target is required.
    if (buttonIndex <= 0 || buttonIndex > maMapApps.size() || !clientLocation)
        return;
    MapNavigation::openWithTitle(maMapApps.at(buttonIndex - 1), currentMapLocation, *clientLocation, targetName());
}

// Views, made on first use ----------------------------------------------------------

MapView *TargetMapVC::mapView()
{
    if (!m_mapView) {
        m_mapView = new MapView;
        // Set at creation too, so the map has its delegate even before the first appearance.
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

CustomerPostionView *TargetMapVC::addressView()
{
    if (!m_addressView) {
        m_addressView = new CustomerPostionView;
        m_addressView->setObjectName(QStringLiteral("addressView"));
    }
    return m_addressView;
}

Button *TargetMapVC::btnBottom()
{
    if (!m_btnBottom) {
        // Calls a pure virtual method, so this getter must not be reached from this class's
        // constructor or destructor; the same holds for btnNaviGuide().
        m_btnBottom = makeBottomButton();
        m_btnBottom->setObjectName(QStringLiteral("btnBottom"));
    }
    return m_btnBottom;
}

Button *TargetMapVC::btnNaviGuide()
{
    if (!m_btnNaviGuide) {
        m_btnNaviGuide = makeNaviGuideButton();
        m_btnNaviGuide->setObjectName(QStringLiteral("btnNaviGuide"));
    }
    return m_btnNaviGuide;
}

} // namespace vantro
