/*
 * Builds one card of the top-up history and fills it from a record. The constructor creates the
 * views, adds them to the content view and ties them together with constraints; updateWith then
 * only changes the text of three labels. The public label getters create their label on first
 * call, and the constructor already makes those calls, so later callers get the labels that are on
 * the card.
 */
#include "wallet/ChargeCell.h"

#include "platform/Fen.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LabelElision.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "wallet/OMChargeHistData.h"

#include <QLabel>

namespace vantro {

namespace {

// The name is decoded as Latin-1, so it should stay plain ASCII like the ones passed below.
QLabel *cardLabel(const QString &text, qreal size, const QColor &color, const char *name)
{
    QLabel *label = Child::labelWithTitle(text, size, color);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

ChargeCell::ChargeCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    // Unlike the amount, time, order number and status, this label and m_lbStatusTitle have no
    // getter that makes them on demand. Both must be set here, before the constraints below read
    // the members.
    m_lbTotal = cardLabel(QStringLiteral("总计:"), 18, Theme::textSecondary(), "lbTotal");
    m_lbStatusTitle = cardLabel(QStringLiteral("订单状态:"), 15, Theme::textSecondary(), "lbStatusTitle");
    QWidget *rule = Child::viewWithColor(Theme::separator());
    rule->setObjectName(QStringLiteral("vLine"));
    ImageView *picture = CZ::imageViewWithImageName(QStringLiteral("bt_payment_ok"));
    picture->setObjectName(QStringLiteral("ivStatus"));
    // All eight views join the content view before the first constraint, because the constraints
    // refer from one sibling to another. The getter calls in this list are also what creates the
    // four lazy labels.
    for (QWidget *v : {static_cast<QWidget *>(m_lbTotal), static_cast<QWidget *>(lbAmount()),
                       static_cast<QWidget *>(lbTime()), rule, static_cast<QWidget *>(lbOrderNo()),
                       static_cast<QWidget *>(m_lbStatusTitle), static_cast<QWidget *>(lbStatus()),
                       static_cast<QWidget *>(picture)})
        addSubview(content, v);
    makeConstraints(m_lbTotal, [](ConstraintMaker &m) {
        m.l().me(10);
        m.t().me(5);
    });
    // The amount sits between the title and the time and its constraints refer to both, so a
    // longer time text leaves it less room; the label is set to elide for that case.
    makeConstraints(lbAmount(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(m_lbTotal));
        m.cy().e(GL::cy(m_lbTotal));
        m.r().le(GL::l(lbTime())).o(-10);
    });
    makeConstraints(lbTime(), [this](ConstraintMaker &m) {
        m.r().me(-10);
        m.cy().e(GL::cy(m_lbTotal));
    });
    makeConstraints(rule, [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(0);
        m.t().e(GL::b(m_lbTotal)).o(10);
        m.h().me(0.5);
    });
    // The order number refers to m_lbTotal, not to the rule, so moving or restyling the rule does
    // not shift the lower half of the card.
    makeConstraints(lbOrderNo(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.t().e(GL::b(m_lbTotal)).o(20);
        m.r().le(-10);
    });
    makeConstraints(m_lbStatusTitle, [this](ConstraintMaker &m) {
        m.l().me(10);
        m.t().e(GL::b(lbOrderNo())).o(10);
    });
    makeConstraints(lbStatus(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(m_lbStatusTitle));
        m.cy().e(GL::cy(m_lbStatusTitle));
    });
    makeConstraints(picture, [this](ConstraintMaker &m) {
        m.l().me(10);
        m.t().e(GL::b(m_lbStatusTitle)).o(10);
    });
}

ChargeCell::~ChargeCell() = default;

// Overwrites every text that depends on the record, so a reused cell keeps nothing of the row it
// showed before. A new field that varies by record has to be set here as well.
void ChargeCell::updateWith(const OMChargeHistData &topUp)
{
    lbAmount()->setText(QStringLiteral("¥%1").arg(Fen::yuanText(topUp.amountFen())));
    // Setting text does not resize a QLabel that no Qt layout manages, so each label is fitted to
    // its new text by hand. The layout request at the end then places the labels with their new
    // sizes, once for all three.
    lbAmount()->adjustSize();
    // asprintf is variadic and does not convert its arguments; the cast gives it exactly the type
    // that %lld reads.
    lbTime()->setText(QString::asprintf("下单时间:%lld", static_cast<long long>(topUp.confirmTime)));
    lbTime()->adjustSize();
    lbOrderNo()->setText(QStringLiteral("订单编号:%1").arg(topUp.sourceId));
    lbOrderNo()->adjustSize();
    setNeedsLayout(contentView());
}

// The text given here is a placeholder that shows until the first updateWith.
QLabel *ChargeCell::lbAmount()
{
    if (!m_lbAmount) {
        m_lbAmount = cardLabel(QStringLiteral("¥:0.00"), 18, Theme::lightOrange(), "lbAmount");
        LabelElision::elideRight(m_lbAmount);
    }
    return m_lbAmount;
}

QLabel *ChargeCell::lbTime()
{
    if (!m_lbTime)
        m_lbTime = cardLabel(QStringLiteral("下单时间"), 15, Theme::textSecondary(), "lbTime");
    return m_lbTime;
}

QLabel *ChargeCell::lbOrderNo()
{
    if (!m_lbOrderNo) {
        m_lbOrderNo = cardLabel(QStringLiteral("订单编号:"), 15, Theme::textSecondary(), "lbOrderNo");
        LabelElision::elideRight(m_lbOrderNo);
    }
    return m_lbOrderNo;
}

// updateWith leaves this label alone, so the card reads "已支付" for each record unless a caller sets
// the text.
QLabel *ChargeCell::lbStatus()
{
    if (!m_lbStatus)
        m_lbStatus = cardLabel(QStringLiteral("已支付"), 15, Theme::lightOrange(), "lbStatus");
    return m_lbStatus;
}

} // namespace vantro
