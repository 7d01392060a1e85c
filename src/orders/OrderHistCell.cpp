/*
 * Builds one row of the booking history and fills it from a booking. The constructor creates and
 * places the views once, and updateWith may then run again for each booking the row comes to show.
 * Numbers that are missing or do not fit their format end up as empty text.
 */
#include "orders/OrderHistCell.h"

#include "orders/OMOrderHistData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

#include <limits>
#include <optional>

namespace vantro {

namespace {

// Gives the row's labels their common size of 15. The name is read as Latin-1, so it has to stay
// plain ASCII to come out unchanged.
QLabel *rowLabel(const QString &initial, const QColor &color, const char *name)
{
    QLabel *label = Child::labelWithTitle(initial, 15, color);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Narrows a number for the int formats used in updateWith. The range is checked before the cast:
// 3000000000 gives no value, where a bare cast would turn it into a different number.
std::optional<int> asInt(std::optional<qint64> value)
{
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

} // namespace

OrderHistCell::OrderHistCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    for (QWidget *view : {static_cast<QWidget *>(ivStart()), static_cast<QWidget *>(ivEnd()),
                          static_cast<QWidget *>(lbTime()), static_cast<QWidget *>(lbStart()),
                          static_cast<QWidget *>(lbEnd()), static_cast<QWidget *>(lbStatus()),
                          static_cast<QWidget *>(lbCost())})
        addSubview(content, view);
    layoutSubviews();
}

OrderHistCell::~OrderHistCell() = default;

void OrderHistCell::layoutSubviews()
{
    QWidget *content = contentView();
    // The fixed point of the row: the end mark, the addresses and the fee take their height from
    // this mark directly or through ivEnd.
    makeConstraints(ivStart(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.t().me(30);
    });
    makeConstraints(ivEnd(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.t().e(GL::b(ivStart()));
    });
    // Lines up with the start address, which itself begins at the right edge of ivStart, so moving
    // that mark moves both texts.
    makeConstraints(lbTime(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(lbStart()));
        m.t().me(5);
    });
    makeConstraints(lbStart(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivStart()));
        m.l().e(GL::r(ivStart()));
    });
    makeConstraints(lbEnd(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivEnd()));
        m.l().e(GL::r(ivEnd()));
    });
    makeConstraints(lbStatus(), [content](ConstraintMaker &m) {
        m.r().e(GL::r(content)).o(-10);
        m.t().me(10);
    });
    // Centred on the end mark, so the fee shares the destination's line, while the status stands
    // at the top right.
    makeConstraints(lbCost(), [this, content](ConstraintMaker &m) {
        m.r().e(GL::r(content)).o(-10);
        m.cy().e(GL::cy(ivEnd()));
    });
}

// Every label is written on each call, with empty text where there is no value. Skipping one would
// leave the text of the row's previous booking, or its placeholder, on the screen.
void OrderHistCell::updateWith(const OMOrderHistData &booking)
{
    lbStart()->setText(booking.fromAddr);
    lbEnd()->setText(booking.toAddr);
    // A number that the format cannot hold shows as no number rather than another one.
    lbTime()->setText(booking.goTime ? QString::asprintf("%lld", static_cast<long long>(*booking.goTime)) : QString());
    const std::optional<int> status = asInt(booking.status);
    // The status lookup takes an int, so a code outside that range is not looked up at all.
    lbStatus()->setText(status ? CommonUtil::orderStatusOf(*status) : QString());
    const std::optional<int> fee = asInt(booking.fee);
    // A fee of 5 reads "扣费5元" and a fee of 0 still reads "扣费0元"; only a missing or oversized fee
    // leaves the label blank.
    lbCost()->setText(fee ? QString::asprintf("扣费%d元", *fee) : QString());
}

ImageView *OrderHistCell::ivStart()
{
    if (!m_ivStart) {
        m_ivStart = CZ::imageViewWithImageName(QStringLiteral("icon_begin"));
        m_ivStart->setObjectName(QStringLiteral("ivStart"));
    }
    return m_ivStart;
}

ImageView *OrderHistCell::ivEnd()
{
    if (!m_ivEnd) {
        m_ivEnd = CZ::imageViewWithImageName(QStringLiteral("icon_end"));
        m_ivEnd->setObjectName(QStringLiteral("ivEnd"));
    }
    return m_ivEnd;
}

QLabel *OrderHistCell::lbTime()
{
    if (!m_lbTime)
        m_lbTime = rowLabel(QStringLiteral("时间"), Theme::textPrimary(), "lbTime");
    return m_lbTime;
}

QLabel *OrderHistCell::lbStart()
{
    // The initial text is a placeholder until the first updateWith.
    if (!m_lbStart)
        m_lbStart = rowLabel(QStringLiteral("出发地"), Theme::textPrimary(), "lbStart");
    return m_lbStart;
}

QLabel *OrderHistCell::lbEnd()
{
    if (!m_lbEnd)
        m_lbEnd = rowLabel(QStringLiteral("目的地"), Theme::textPrimary(), "lbEnd");
    return m_lbEnd;
}

QLabel *OrderHistCell::lbStatus()
{
    if (!m_lbStatus)
        m_lbStatus = rowLabel(QStringLiteral("状态"), Theme::textPrimary(), "lbStatus");
    return m_lbStatus;
}

QLabel *OrderHistCell::lbCost()
{
    if (!m_lbCost)
        m_lbCost = rowLabel(QStringLiteral("扣费"), Theme::textSecondary(), "lbCost");
    return m_lbCost;
}

} // namespace vantro
