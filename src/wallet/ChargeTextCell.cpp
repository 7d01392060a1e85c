/*
 * Lays out a title and value pair whose texts the caller supplies. The constructor makes both
 * labels through their getters, so ChargeConfirmVC finds them in place, sets the texts and calls
 * adjustSize on each.
 */
#include "wallet/ChargeTextCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LabelElision.h"
#include "ui/Child.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

ChargeTextCell::ChargeTextCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    addSubview(contentView(), lbTitle());
    addSubview(contentView(), lbValue());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    // The value is placed without reference to the title, so values line up from row to row
    // however long their titles are.
    makeConstraints(lbValue(), [](ConstraintMaker &m) {
        m.l().me(100);
        m.r().le(-10);
        m.cy().equalToSuperview();
    });
}

ChargeTextCell::~ChargeTextCell() = default;

QLabel *ChargeTextCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QString(), 15, Theme::textSecondary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

QLabel *ChargeTextCell::lbValue()
{
    if (!m_lbValue) {
        m_lbValue = Child::labelWithTitle(QString(), 15, Theme::textPrimary());
        m_lbValue->setObjectName(QStringLiteral("lbValue"));
        // The value is the label set to elide, as its length depends on the data; the titles are
        // short fixed words.
        LabelElision::elideRight(m_lbValue);
    }
    return m_lbValue;
}

} // namespace vantro
