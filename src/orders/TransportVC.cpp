/*
 * Shows the trip to a booking's destination and closes the trip on arrival. Loading the view sets
 * the target from clientData and starts the base class's chain of position and route. Confirming
 * the arrival sends a status update for the picked-up rows and then pushes the result screen with
 * the same row list.
 */
#include "orders/TransportVC.h"

#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "orders/CustomerPostionView.h"
#include "orders/OMClientListData.h"
#include "orders/ResultVC.h"
#include "platform/AppSettings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

TransportVC::TransportVC() = default;

TransportVC::~TransportVC() = default;

void TransportVC::viewDidLoad()
{
    TargetMapVC::viewDidLoad();
    setTitle(QStringLiteral("行程中"));
    // The base class must have loaded first, as it puts the address bar in place. The bar's call
    // icon opens the navigation picker on this screen.
    TapGesture::attach(addressView()->ivCall(), [this] { onClickShowNaviGuide(); });
    setup();
}

void TransportVC::setup()
{
    addressView()->ivCall()->setImage(imageNamed(QStringLiteral("icon_dh")));
    // Set before startLocation(), whose answer leads to a route request that reads it. toX goes in
    // as the latitude and toY as the longitude; no row, or unreadable texts, leaves no target.
    clientLocation = clientData ? coordinateOf(clientData->toX, clientData->toY) : std::nullopt;
    startLocation();
    updateUI();
}

void TransportVC::updateUI()
{
    addressView()->lbDriver()->setText(clientData ? clientData->fromAddr : QString());
    addressView()->lbClient()->setText(clientData ? clientData->toAddr : QString());
}

QString TransportVC::targetName() const
{
    return clientData ? clientData->toAddr : QString();
}

Button *TransportVC::makeBottomButton()
{
    return hu::hw_greenButtonWithTitle(QStringLiteral("到达目的地"), this, &TransportVC::onClickArrivedButton);
}

Button *TransportVC::makeNaviGuideButton()
{
    return Child::buttonWithImageNor(QString(), QStringLiteral("icon_dh"), this, &TransportVC::onClickShowNaviGuide);
}

void TransportVC::onClickArrivedButton()
{
    QTAlertViewUtil::instance().showAlertViewWithMessage(
        QStringLiteral("到达目的地?"),
        [self = sharedFromThis()] {
            self->updateClientBkStatus();
            auto result = std::make_shared<ResultVC>();
            result->clientDatas = self->clientListData;
            self->navigationController()->pushViewController(result, true);
        },
        {});
}

void TransportVC::updateClientBkStatus()
{
    const QString url = AppSettings::current().ServerBaseURL + QStringLiteral("dri/updateBkStatus.shtml");
    // Of three rows with two in the car, two requests go out; empty entries are skipped.
    for (const auto &row : clientListData) {
        if (!row || !row->isInCar)
            continue;
        const QVariantMap fields{
            {QStringLiteral("bkId"), row->bkId},
            {QStringLiteral("status"), QString::number(int(BookingStatus::Completed))},
        };
        // Neither handler captures the screen, so a reply may arrive after it has gone and still
        // show its error.
        HttpUtil::instance().startNormalAsyncAction<BaseModel>(
            url, fields,
            [](std::shared_ptr<BaseModel> reply) {
                // A refusal says why, as a failure does.
                if (reply && !reply->success && !reply->msg.isEmpty())
                    ProgressOverlay::showError(reply->msg);
            },
            [](const QString &message) { ProgressOverlay::showError(message); }, HttpRequestType::Post, true);
    }
}

} // namespace vantro
