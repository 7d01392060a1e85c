/*
 * Shows one offered booking as a card, sends the driver's grab to the server and turns the answer
 * into a success callback or a failure view. The constructor builds and lays out every child once;
 * setData then replaces the placeholder texts. A tap on the grab button starts the request, and
 * its reply comes back through grabAnswered. Closing the card is a separate path that may overtake
 * the reply, so both end in finishIfIdle, which reads the shared flags and tells the owner once.
 */
#include "orders/NewOrderView.h"

#include "net/HttpUtil.h"
#include "orders/OMPushOrder.h"
#include "orders/RegisterInfoModel.h"
#include "platform/AppSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/LocationManager.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>
#include <QPointer>

#include <cmath>
#include <optional>

namespace vantro {

namespace {

// The least room between the pick-up text and the destination below it.
constexpr qreal kBetweenAddresses = 5;

// A coordinate text that begins with a number (blanks and a sign allowed), read as the
// platform reads numbers; anything else gives no point to measure from.
std::optional<double> coordinateOf(const QString &text)
{
    if (!beginsWithNumber(text))
        return std::nullopt;
    return leadingDouble(text);
}

} // namespace

NewOrderView::NewOrderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NewOrderView"));
    ViewLayer::setBackgroundColor(this, Theme::dimmed());
    // The getters create the children here, so each pointer is set from now on. ivBg comes first
    // because later siblings lie on top; added last, the picture would cover the texts.
    for (QWidget *view : {static_cast<QWidget *>(ivBg()), static_cast<QWidget *>(btnClose()),
                          static_cast<QWidget *>(lbDistance()), static_cast<QWidget *>(ivFrom()),
                          static_cast<QWidget *>(ivTo()), static_cast<QWidget *>(lbFrom()),
                          static_cast<QWidget *>(lbTo()), static_cast<QWidget *>(ivPerson()),
                          static_cast<QWidget *>(lbMembers()), static_cast<QWidget *>(btnCatchOrder()),
                          static_cast<QWidget *>(ivCenterIcon()), static_cast<QWidget *>(lbResult()),
                          static_cast<QWidget *>(lbResultDriver())})
        addSubview(this, view);
    // Called once, after the children are in the card, because the constraints tie them to each
    // other and to the card.
    layoutSubviews();
}

NewOrderView::~NewOrderView() = default;

// The picture hangs from the bottom of the card, and the other views hang from the picture, its
// neighbours or the card itself. Positive offsets go down or right, negative ones up or left.
void NewOrderView::layoutSubviews()
{
    // The bottom edge stays 120 above the card's: in a card 800 high it lies at 680.
    makeConstraints(ivBg(), [this](ConstraintMaker &m) {
        m.w().me(320);
        m.cx().e(GL::cx(this));
        m.b().e(GL::b(this)).o(-120);
    });
    // The button starts 13 above the picture's top edge, so it sticks out over the corner.
    makeConstraints(btnClose(), [this](ConstraintMaker &m) {
        m.t().e(GL::t(ivBg())).o(-13);
        m.r().e(GL::r(ivBg())).o(-12);
    });
    makeConstraints(lbDistance(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivBg()));
        m.cy().e(GL::t(ivBg())).o(22);
    });
    makeConstraints(ivFrom(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(ivBg())).o(40);
        m.w().me(14);
        m.t().e(GL::t(ivBg())).o(60);
    });
    makeConstraints(ivTo(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(ivFrom()));
        m.w().me(14);
        // 40 below the pick-up mark, and below the pick-up text however many lines it takes.
        m.t().greaterThanOrEqualTo(GL::b(ivFrom())).o(40);
        // Both bounds hold, so the lower position wins. With the mark's bottom at 74 the first
        // asks for 114; text ending at 90 asks for 95 and changes nothing, while text ending at
        // 125 asks for 130 and pushes the destination down.
        m.t().greaterThanOrEqualTo(GL::b(lbFrom())).o(kBetweenAddresses);
    });
    // Mark and margins leave 320 - 40 - 14 - 40 = 226 for the text, which is why a long address
    // needs several lines.
    makeConstraints(lbFrom(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivFrom()));
        m.r().e(GL::r(ivBg())).o(-40);
        m.t().e(GL::t(ivFrom()));
    });
    makeConstraints(lbTo(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivTo()));
        m.r().e(GL::r(ivBg())).o(-40);
        m.t().e(GL::t(ivTo()));
    });
    makeConstraints(ivPerson(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(ivBg())).o(30);
        m.b().e(GL::b(ivBg())).o(-20);
    });
    makeConstraints(lbMembers(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivPerson()));
        m.l().e(GL::r(ivPerson()));
        // An upper limit rather than a fixed edge: a short count keeps its own width, a long one
        // stops 30 before the picture's edge.
        m.r().le(GL::r(ivBg())).o(-30);
    });
    // The centre lies 60 above the card's bottom, halfway into the 120 left free under the
    // picture.
    makeConstraints(btnCatchOrder(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(this));
        m.cy().e(GL::b(this)).o(-60);
    });
    makeConstraints(ivCenterIcon(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivBg()));
        m.cy().e(GL::cy(ivBg()));
    });
    // The width is fixed and the bottom edge is tied to the icon, so a second line grows upwards
    // instead of over the icon.
    makeConstraints(lbResult(), [this](ConstraintMaker &m) {
        m.w().me(200);
        m.cx().e(GL::cx(this));
        m.b().e(GL::t(ivCenterIcon())).o(-10);
    });
    makeConstraints(lbResultDriver(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(this));
        m.t().e(GL::b(ivCenterIcon())).o(20);
    });
}

// A null booking leaves the texts as they are, but btnCatchOrderOnClicked then has nothing to grab
// and returns. The grab and close flags are not reset, so a card serves one booking only.
void NewOrderView::setData(std::shared_ptr<OMPushOrder> data)
{
    m_data = std::move(data);
    if (!m_data)
        return;
    lbFrom()->setText(m_data->fromAddr);
    lbTo()->setText(m_data->toAddr);
    lbMembers()->setText(QString::asprintf("此单乘客数:%lld人", static_cast<long long>(m_data->num)));
    // Measured once, after m_data is set, and not followed as the driver moves. An empty result
    // clears the placeholder distance.
    lbDistance()->setText(distanceToPickUp());
}

// Needs a non-null m_data. Without a driver position, or with either coordinate unreadable, the
// text is empty, so the card shows no distance rather than a wrong one.
QString NewOrderView::distanceToPickUp() const
{
    const auto &driver = LocationManager::instance().userLocation();
    if (!driver || !driver->location)
        return {};
    const std::optional<double> latitude = coordinateOf(m_data->fromX);
    const std::optional<double> longitude = coordinateOf(m_data->fromY);
    if (!latitude || !longitude)
        return {};
    const Coordinate &here = driver->location->coordinate;
    // Longitude goes first in both pairs, while fromX holds the latitude and fromY the longitude.
    // All four arguments are doubles, so a swap would compile and only give a wrong distance. The
    // result is in kilometres, hence the factor 1000 below.
    const double km = CommonUtil::getDistanceBetween2(*longitude, *latitude, here.longitude, here.latitude);
    return distanceText(km * 1000);
}

QString NewOrderView::distanceText(double metres)
{
    // Exactly 1000 still reads "1000米"; 1530 becomes "1.53公里", and 999.9 falls through to "999米".
    if (metres > 1000)
        return QString::asprintf("%.2f公里", metres / 1000);
    return QString::asprintf("%d米", static_cast<int>(metres));
}

void NewOrderView::btnCatchOrderOnClicked()
{
    if (m_grabRunning || m_grabOver || !m_data)
        return;
    // Set before the request goes out, so a second tap is ignored until grabAnswered clears it.
    m_grabRunning = true;
    ProgressOverlay::show();
    // The card may be gone with its owner before the reply: then the reply has no one to tell.
    QPointer<NewOrderView> self(this);
    HttpUtil::instance().startNormalAsyncAction<RegisterInfoModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("dri/getBk.shtml"),
        {{QStringLiteral("bkId"), m_data->bkId}},
        [self](std::shared_ptr<RegisterInfoModel> reply) {
            // The overlay is not part of the card, so it is taken down before the check on self;
            // otherwise it would stay up when the card is gone.
            ProgressOverlay::dismiss();
            if (!self)
                return;
            // The order of the checks decides the text. Success wins, then a driver's name, which
            // gives the fixed text about a nearer driver even if the reply also has a message,
            // then the service's own message, and last the general failure text.
            if (reply && reply->success)
                return self->grabAnswered(true, {});
            if (reply && !reply->dri_name.isEmpty())
                return self->grabAnswered(false, QStringLiteral("有更近司机抢单"));
            // Only a null message falls through to the general text; an empty one that is not null
            // is shown as it is.
            if (reply && !reply->msg.isNull())
                return self->grabAnswered(false, reply->msg);
            self->grabAnswered(false, QStringLiteral("抢单失败"));
        },
        [self](const QString &) {
            // The error text passed in is not used: a failed request reads the same as a reply
            // without a reason.
            ProgressOverlay::dismiss();
            if (self)
                self->grabAnswered(false, QStringLiteral("抢单失败"));
        },
        HttpRequestType::Post, true);
}

// The one place where a request ends. m_grabRunning must be cleared before finishIfIdle is called,
// since that returns at once while a grab is out.
void NewOrderView::grabAnswered(bool success, const QString &failure)
{
    m_grabRunning = false;
    m_grabOver = true;
    if (success) {
        m_grabbed = true;
        // Out of the view it covered, hidden and parentless; its owner keeps it.
        setParent(nullptr);
        hide();
        // The owner hears of the success before onFinished. The card has to survive this callback,
        // because finishIfIdle reads its members afterwards.
        if (onGetOrderSucceed)
            onGetOrderSucceed(true);
    } else {
        showFailedWithMessage(failure);
    }
    finishIfIdle();
}

void NewOrderView::btnCloseOnClicked()
{
    hide();
    m_closed = true;
    // With a grab still out this does nothing yet; grabAnswered calls it again once the reply is
    // in.
    finishIfIdle();
}

void NewOrderView::finishIfIdle()
{
    // A failed grab on an open card passes neither m_closed nor m_grabbed, so the card stays until
    // the driver closes it.
    if (m_finished || m_grabRunning || !(m_closed || m_grabbed))
        return;
    // Set before the callback, so that a close or an answer arriving during it cannot report a
    // second time.
    m_finished = true;
    if (onFinished)
        onFinished();
}

void NewOrderView::showFailedWithMessage(const QString &message)
{
    // Set here as well as in grabAnswered because this method is public: a failure shown from
    // outside must block the grab too.
    m_grabOver = true;
    lbResult()->setText(message);
    for (QWidget *view : {static_cast<QWidget *>(ivFrom()), static_cast<QWidget *>(ivTo()),
                          static_cast<QWidget *>(lbFrom()), static_cast<QWidget *>(lbTo()),
                          static_cast<QWidget *>(lbDistance()), static_cast<QWidget *>(ivPerson()),
                          static_cast<QWidget *>(lbMembers())})
        view->hide();
    // On a card already closed these calls put nothing on the screen, as children of a hidden
    // widget stay invisible.
    for (QWidget *view : {static_cast<QWidget *>(ivCenterIcon()), static_cast<QWidget *>(lbResult()),
                          static_cast<QWidget *>(lbResultDriver())})
        view->show();
    // The button is not disabled, it just no longer receives the mouse; m_grabOver stops a direct
    // call. The close button stays usable.
    btnCatchOrder()->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    btnCatchOrder()->setImage(imageNamed(QStringLiteral("m_qd_b")), Button::State::Normal);
    btnCatchOrder()->setImage(imageNamed(QStringLiteral("m_qd_b")), Button::State::Highlighted);
}

ImageView *NewOrderView::ivBg()
{
    if (!m_ivBg) {
        m_ivBg = CZ::imageViewWithImageName(QStringLiteral("tab_qd"));
        m_ivBg->setObjectName(QStringLiteral("ivBg"));
    }
    return m_ivBg;
}

Button *NewOrderView::btnClose()
{
    if (!m_btnClose) {
        m_btnClose = Child::buttonWithImageNor(QStringLiteral("bt_big_gb"), QStringLiteral("bt_big_gb"), this,
                                               &NewOrderView::btnCloseOnClicked);
        m_btnClose->setObjectName(QStringLiteral("btnClose"));
    }
    return m_btnClose;
}

QLabel *NewOrderView::lbDistance()
{
    if (!m_lbDistance) {
        // Sample text that stands only until setData writes the measured distance or clears it.
        m_lbDistance = Child::labelWithTitle(QStringLiteral("距离约3公里"), 18, Theme::white());
        m_lbDistance->setObjectName(QStringLiteral("lbDistance"));
    }
    return m_lbDistance;
}

ImageView *NewOrderView::ivFrom()
{
    if (!m_ivFrom) {
        m_ivFrom = CZ::imageViewWithImageName(QStringLiteral("icon_org_add"));
        m_ivFrom->setObjectName(QStringLiteral("ivFrom"));
    }
    return m_ivFrom;
}

ImageView *NewOrderView::ivTo()
{
    if (!m_ivTo) {
        m_ivTo = CZ::imageViewWithImageName(QStringLiteral("icon_lit_add"));
        m_ivTo->setObjectName(QStringLiteral("ivTo"));
    }
    return m_ivTo;
}

QLabel *NewOrderView::lbFrom()
{
    if (!m_lbFrom) {
        m_lbFrom = Child::labelWithTitle(QStringLiteral("出发地"), 15, Theme::deepOrange());
        m_lbFrom->setObjectName(QStringLiteral("lbFrom"));
        LabelElision::elideRight(m_lbFrom);
        IntrinsicSize::setNumberOfLines(m_lbFrom, 3);
    }
    return m_lbFrom;
}

QLabel *NewOrderView::lbTo()
{
    if (!m_lbTo) {
        m_lbTo = Child::labelWithTitle(QStringLiteral("目的地"), 15, Theme::textSecondary());
        m_lbTo->setObjectName(QStringLiteral("lbTo"));
        LabelElision::elideRight(m_lbTo);
        IntrinsicSize::setNumberOfLines(m_lbTo, 3);
    }
    return m_lbTo;
}

ImageView *NewOrderView::ivPerson()
{
    if (!m_ivPerson) {
        m_ivPerson = CZ::imageViewWithImageName(QStringLiteral("icon_cks"));
        m_ivPerson->setObjectName(QStringLiteral("ivPerson"));
    }
    return m_ivPerson;
}

QLabel *NewOrderView::lbMembers()
{
    if (!m_lbMembers) {
        m_lbMembers = Child::labelWithTitle(QStringLiteral("此单乘客数:1人"), 15, Theme::themeGreen());
        m_lbMembers->setObjectName(QStringLiteral("lbMembers"));
        LabelElision::elideRight(m_lbMembers);
    }
    return m_lbMembers;
}

Button *NewOrderView::btnCatchOrder()
{
    if (!m_btnCatchOrder) {
        m_btnCatchOrder = Child::buttonWithImageNor(QStringLiteral("m_qd_a"), QStringLiteral("m_qd_a"), this,
                                                    &NewOrderView::btnCatchOrderOnClicked);
        m_btnCatchOrder->setObjectName(QStringLiteral("btnCatchOrder"));
    }
    return m_btnCatchOrder;
}

ImageView *NewOrderView::ivCenterIcon()
{
    if (!m_ivCenterIcon) {
        m_ivCenterIcon = CZ::imageViewWithImageName(QStringLiteral("icon_sj"));
        m_ivCenterIcon->setObjectName(QStringLiteral("ivCenterIcon"));
        // Hidden explicitly, because Qt shows a widget's children along with it unless they were
        // hidden themselves. The same holds for the two result labels; showFailedWithMessage
        // brings all three up together.
        m_ivCenterIcon->hide();
    }
    return m_ivCenterIcon;
}

QLabel *NewOrderView::lbResult()
{
    if (!m_lbResult) {
        m_lbResult = Child::labelWithTitle(QString(), 18, Theme::textPrimary());
        m_lbResult->setObjectName(QStringLiteral("lbResult"));
        m_lbResult->setAlignment(Qt::AlignCenter);
        // Failure texts may come from the service at any length; two lines fit the fixed width of
        // 200.
        IntrinsicSize::setNumberOfLines(m_lbResult, 2);
        m_lbResult->hide();
    }
    return m_lbResult;
}

QLabel *NewOrderView::lbResultDriver()
{
    if (!m_lbResultDriver) {
        m_lbResultDriver = Child::labelWithTitle(QStringLiteral("司机"), 18, Theme::textPrimary());
        m_lbResultDriver->setObjectName(QStringLiteral("lbResultDriver"));
        m_lbResultDriver->setAlignment(Qt::AlignCenter);
        m_lbResultDriver->hide();
    }
    return m_lbResultDriver;
}

} // namespace vantro
