/*
 * Builds one booking row and refills it from setData: name and departure time on the first line,
 * the two addresses below, and the status, seat count and call icon at the right. The constructor
 * adds the views before constraining them, because the constraints link them to one another. The
 * phone number is copied out of the row and handed to onClickCall on a tap, so the cell itself
 * places no call.
 */
#include "orders/MainCell.h"

#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/TapGesture.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>

namespace vantro {

namespace {

// The room left between a text and the badges on its right.
constexpr qreal kBeforeBadges = 5;

// The round badges of the status and the seats.
void makeBadge(QLabel *label, const QColor &background)
{
    // The radius of 15 is half the side of 30 that layoutSubviews() gives both badges, which makes
    // them circles; change the two together.
    label->setAlignment(Qt::AlignCenter);
    ViewLayer::setBackgroundColor(label, background);
    GL::gg_roundCornerWith(label, 15);
    GL::gg_borderColor(label, Theme::textPrimary(), 1);
}

// "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss"; a shorter text as it is.
QString departureText(const QString &goTime)
{
    // "20240305143000" becomes "2024-03-05 14:30:00". The length is the sole check: other
    // characters are copied as they are, and those after the fourteenth are dropped. The test also
    // covers an empty text.
    if (goTime.size() < 14)
        return goTime;
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(goTime.mid(0, 4), goTime.mid(4, 2), goTime.mid(6, 2), goTime.mid(8, 2), goTime.mid(10, 2),
             goTime.mid(12, 2));
}

} // namespace

MainCell::MainCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    setBackgroundColor(Theme::white());
    QWidget *content = contentView();
    for (QWidget *view : {static_cast<QWidget *>(ivIcon()), static_cast<QWidget *>(lbName()),
                          static_cast<QWidget *>(lbAddress()), static_cast<QWidget *>(ivFrom()),
                          static_cast<QWidget *>(ivTo()), static_cast<QWidget *>(lbAddressFrom()),
                          static_cast<QWidget *>(lbAddressTo()), static_cast<QWidget *>(lbStatus()),
                          static_cast<QWidget *>(lbCount()), static_cast<QWidget *>(lbCall())})
        addSubview(content, view);
    layoutSubviews();
}

MainCell::~MainCell() = default;

// Two chains meet at the status badge. From the right edge come the call icon, the count and the
// status; from the left come the icons and the texts, which stop before the status. The badges are
// centred on the whole cell rather than on one line, so all the texts respect the same limit.
void MainCell::layoutSubviews()
{
    QWidget *content = contentView();
    makeConstraints(ivIcon(), [](ConstraintMaker &m) {
        m.l().me(15);
        m.t().me(10);
    });
    makeConstraints(lbName(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivIcon())).o(3);
        m.cy().e(GL::cy(ivIcon()));
        m.r().le(GL::l(lbStatus())).o(-kBeforeBadges);   // setData leaves room for the time
    });
    makeConstraints(lbAddress(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(lbName())).o(5);
        m.cy().e(GL::cy(lbName()));
        m.r().le(GL::l(lbStatus())).o(-kBeforeBadges);
    });
    makeConstraints(ivFrom(), [this](ConstraintMaker &m) {
        // The two address icons share the first icon's centre line, so the three form a column
        // whatever their widths. The second sits directly below the first, without a gap.
        m.cx().e(GL::cx(ivIcon()));
        m.t().e(GL::b(ivIcon())).o(5);
    });
    makeConstraints(ivTo(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivIcon()));
        m.t().e(GL::b(ivFrom()));
    });
    makeConstraints(lbAddressFrom(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivFrom()));
        m.cy().e(GL::cy(ivFrom()));
        m.r().le(GL::l(lbStatus())).o(-kBeforeBadges);
    });
    makeConstraints(lbAddressTo(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivTo()));
        m.cy().e(GL::cy(ivTo()));
        m.r().le(GL::l(lbStatus())).o(-kBeforeBadges);
    });
    makeConstraints(lbCall(), [content](ConstraintMaker &m) {
        m.r().e(GL::r(content)).o(-10);
        m.cy().e(GL::cy(content));
    });
    makeConstraints(lbCount(), [this, content](ConstraintMaker &m) {
        m.r().e(GL::l(lbCall())).o(-5);
        m.cy().e(GL::cy(content));
        m.w().h().me(30);
    });
    makeConstraints(lbStatus(), [this, content](ConstraintMaker &m) {
        m.r().e(GL::l(lbCount())).o(-5);
        m.cy().e(GL::cy(content));
        m.w().h().me(30);
    });
}

void MainCell::setData(std::shared_ptr<OMClientListData> row)
{
    data = std::move(row);
    // Set before the null check, so a cell given no row passes on an empty number rather than the
    // previous passenger's. The labels do keep their previous contents in that case.
    mobile = data ? data->mobile : QString();
    if (!data)
        return;
    lbName()->setText(data->usrName);
    lbAddress()->setText(departureText(data->goTime));
    // A long name gives way to the departure time, both ending before the badges.
    const qreal time = IntrinsicSize::of(lbAddress()).width();
    vantro::updateConstraints(lbName(), [this, time](ConstraintMaker &m) {
        // With a time 110 wide the name ends at least 120 before the status badge. The time starts
        // 5 after the name, at 115 before the badge, and so ends 5 before it. The limit is set
        // again for each row shown, because a reused cell would otherwise keep the room of an
        // earlier time.
        m.r().le(GL::l(lbStatus())).o(-kBeforeBadges - 5 - time);
    });
    lbAddressFrom()->setText(data->fromAddr);
    lbAddressTo()->setText(data->toAddr);
    lbStatus()->setText(data->isInCar ? QStringLiteral("已接") : QStringLiteral("未接"));
    // Just the colour changes with the row; the rounding and the border were set when the badge
    // was made.
    ViewLayer::setBackgroundColor(lbStatus(), data->isInCar ? Theme::themeGreen() : Theme::deepOrange());
    lbCount()->setText(QString::number(data->num));
}

void MainCell::lbCallOnTapped()
{
    // The handler may be absent, and then a tap does nothing. The number is passed on unchecked
    // and may be empty.
    if (onClickCall)
        onClickCall(mobile);
}

ImageView *MainCell::ivIcon()
{
    if (!m_ivIcon) {
        m_ivIcon = CZ::imageViewWithImageName(QStringLiteral("icon_dot_gre"));
        m_ivIcon->setObjectName(QStringLiteral("ivIcon"));
    }
    return m_ivIcon;
}

QLabel *MainCell::lbName()
{
    if (!m_lbName) {
        m_lbName = Child::labelWithTitle(QStringLiteral("乘客"), 12, Theme::textPrimary());
        m_lbName->setObjectName(QStringLiteral("lbName"));
        LabelElision::elideRight(m_lbName);
    }
    return m_lbName;
}

QLabel *MainCell::lbAddress()
{
    if (!m_lbAddress) {
        m_lbAddress = Child::labelWithTitle(QStringLiteral("出发时间"), 12, Theme::textSecondary());
        m_lbAddress->setObjectName(QStringLiteral("lbAddress"));
        LabelElision::elideRight(m_lbAddress);
    }
    return m_lbAddress;
}

ImageView *MainCell::ivFrom()
{
    if (!m_ivFrom) {
        m_ivFrom = CZ::imageViewWithImageName(QStringLiteral("icon_lit_add"));
        m_ivFrom->setObjectName(QStringLiteral("ivFrom"));
    }
    return m_ivFrom;
}

ImageView *MainCell::ivTo()
{
    if (!m_ivTo) {
        m_ivTo = CZ::imageViewWithImageName(QStringLiteral("icon_org_add"));
        m_ivTo->setObjectName(QStringLiteral("ivTo"));
    }
    return m_ivTo;
}

QLabel *MainCell::lbAddressFrom()
{
    if (!m_lbAddressFrom) {
        m_lbAddressFrom = Child::labelWithTitle(QStringLiteral("出发地"), 12, Theme::textSecondary());
        m_lbAddressFrom->setObjectName(QStringLiteral("lbAddressFrom"));
        LabelElision::elideRight(m_lbAddressFrom);
    }
    return m_lbAddressFrom;
}

QLabel *MainCell::lbAddressTo()
{
    if (!m_lbAddressTo) {
        m_lbAddressTo = Child::labelWithTitle(QStringLiteral("目的地"), 12, Theme::textSecondary());
        m_lbAddressTo->setObjectName(QStringLiteral("lbAddressTo"));
        LabelElision::elideRight(m_lbAddressTo);
    }
    return m_lbAddressTo;
}

QLabel *MainCell::lbStatus()
{
    if (!m_lbStatus) {
        m_lbStatus = Child::labelWithTitle(QStringLiteral("未接"), 12, Theme::white());
        m_lbStatus->setObjectName(QStringLiteral("lbStatus"));
        // The colour matches the initial text, the one for a passenger not yet picked up, so the
        // badge is consistent before any row is set.
        makeBadge(m_lbStatus, Theme::deepOrange());
    }
    return m_lbStatus;
}

QLabel *MainCell::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = Child::labelWithTitle(QStringLiteral("0"), 18, Theme::white());
        m_lbCount->setObjectName(QStringLiteral("lbCount"));
        makeBadge(m_lbCount, QColor(255, 170, 0));
    }
    return m_lbCount;
}

ImageView *MainCell::lbCall()
{
    if (!m_lbCall) {
        m_lbCall = CZ::imageViewWithImageName(QStringLiteral("icon_tel_org"));
        m_lbCall->setObjectName(QStringLiteral("lbCall"));
        // Attached in the branch that creates the view, so repeated calls of the getter add no
        // second handler. The number is read at the time of the tap, which gives a reused cell its
        // current row's number.
        TapGesture::attach(m_lbCall, [this] { lbCallOnTapped(); });
    }
    return m_lbCall;
}

} // namespace vantro
