/*
 * Guides the driver to one passenger's pick-up address and records the pick-up. setup() ties the
 * map target, the address text and the bottom button to clientData, both at the start and after
 * another passenger is chosen from clientListView. The bottom button works in two steps, and
 * confirming the second marks the shared row as in the car and pops the screen. clientData and
 * clientListData have to be filled before the view loads.
 */
#include "orders/MapMainVC.h"

#include "orders/BaiduMapUtil.h"
#include "orders/ClientInCarStatusView.h"
#include "orders/CustomerPostionView.h"
#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

namespace {

// The button's title doubles as the step marker: onClickBottomButton compares it with this text,
// so the places that set the first step have to use this constant.
const QString kGoPickUp = QStringLiteral("去接乘客");
const QString kPickingUp = QStringLiteral("接到乘客");

} // namespace

MapMainVC::MapMainVC() = default;

MapMainVC::~MapMainVC() = default;

void MapMainVC::viewDidLoad()
{
    TargetMapVC::viewDidLoad();
    setTitle(QStringLiteral("乘客信息"));
    setRightBarItem(hu::hw_itemWithTitle(QStringLiteral("更多"), this, &MapMainVC::doCancel));
    addSubview(view(), clientListView());
    makeConstraints(clientListView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    // One recogniser for the screen's life: it calls whoever is the passenger at the tap.
    TapGesture::attach(addressView()->ivCall(), [this] { callClient(); });
    setup();
}

void MapMainVC::setup()
{
    // Worked out anew for each passenger, so the target of the one before does not linger. Without
    // a passenger there is no target.
    clientLocation = clientData ? coordinateOf(clientData->fromX, clientData->fromY) : std::nullopt;
    startLocation();
    updateUI();
    // Puts the button back to the first step, so a newly chosen passenger's pick-up is confirmed
    // separately.
    btnBottom()->setTitle(kGoPickUp, Button::State::Normal);
    btnBottom()->setTitle(kGoPickUp, Button::State::Highlighted);
}

void MapMainVC::updateUI()
{
    addressView()->lbClient()->setText(clientData ? clientData->fromAddr : QString());
}

void MapMainVC::callClient()
{
    if (clientData)
        CommonUtil::tryMakeCall(clientData->mobile);
}

void MapMainVC::didLocate(const Coordinate &position, quint64 request)
{
    // The answer comes later, so the screen is held weakly and may be gone by then. If request 3
    // is current when the address for request 2 arrives, the text is left alone.
    BaiduMapUtil::instance().startSearchAddressWith(position, [weak = weakFromThis(), request](const QString &address) {
        // Only the latest position's address is the driver's.
        if (const auto self = weak.lock(); self && self->locationRequest() == request)
            self->addressView()->lbDriver()->setText(address);
    });
}

QString MapMainVC::targetName() const
{
    return clientData ? clientData->fromAddr : QString();
}

Button *MapMainVC::makeBottomButton()
{
    return hu::hw_greenButtonWithTitle(kGoPickUp, this, &MapMainVC::onClickBottomButton);
}

Button *MapMainVC::makeNaviGuideButton()
{
    return Child::buttonWithImageNor(QStringLiteral("icon_dh"), QStringLiteral("icon_dh"), this,
                                     &MapMainVC::onClickShowNaviGuide);
}

void MapMainVC::onClickBottomButton()
{
    if (btnBottom()->title(Button::State::Normal) == kGoPickUp) {
        setTitle(QStringLiteral("接乘客中"));
        btnBottom()->setTitle(kPickingUp, Button::State::Normal);
        btnBottom()->setTitle(kPickingUp, Button::State::Highlighted);
        btnBottom()->setTitle(kPickingUp, Button::State::Selected);
        return;
    }
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("确定已经接到乘客?"),
        [self = sharedFromThis()] {
            // This is the same object as the row in the home screen's list, which is how the mark
            // gets there without being passed back.
            if (self->clientData)
                self->clientData->isInCar = true;
            self->navigationController()->popViewControllerAnimated(true);
        },
        {});
}

void MapMainVC::doCancel()
{
    PopupMenu::showMenu(view(), QRect(Theme::screenWidth() - 30, 0, 1, 1),
                        {PopupMenuItem{QStringLiteral("选择其他乘客"), {}, [weak = weakFromThis()] {
                                           if (const auto self = weak.lock())
                                               self->onClickOtherClient();
                                       }}});
}

void MapMainVC::onClickOtherClient()
{
    clientListView()->setHidden(false);
}

void MapMainVC::onClickSelectClientAtIndex(int index)
{
    // The chooser closes before the check, so an index outside the list merely dismisses it. With
    // three passengers, 0 to 2 are accepted.
    clientListView()->setHidden(true);
    if (index < 0 || index >= clientListData.size())
        return;
    clientData = clientListData.at(index);
    setup();
}

ClientInCarStatusView *MapMainVC::clientListView()
{
    if (!m_clientListView) {
        m_clientListView = new ClientInCarStatusView;
        m_clientListView->setObjectName(QStringLiteral("clientListView"));
        m_clientListView->setHidden(true);
        // Filled once, on the first call from viewDidLoad; a list assigned to clientListData later
        // would not reach the chooser through this getter.
        m_clientListView->dataSource = clientListData;
        m_clientListView->tableView()->reloadData();
        // The chooser belongs to the screen's view, so it cannot outlive the screen.
        m_clientListView->OnClickAtRow = [this](int index) { onClickSelectClientAtIndex(index); };
    }
    return m_clientListView;
}

} // namespace vantro
