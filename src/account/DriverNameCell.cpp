#include "account/DriverNameCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/Child.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

DriverNameCell::DriverNameCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, tfValue());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    makeConstraints(tfValue(), [](ConstraintMaker &m) {
        m.r().me(-20);
        m.cy().equalToSuperview();
        m.w().me(100);
        m.h().me(30);
    });
}

DriverNameCell::~DriverNameCell() = default;

QLabel *DriverNameCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("标题"), 15, Theme::textSecondary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

TextField *DriverNameCell::tfValue()
{
    if (!m_tfValue) {
        m_tfValue = Child::textFiledWithText(QString(), QStringLiteral("请输入"), 15);
        m_tfValue->setObjectName(QStringLiteral("tfValue"));
        m_tfValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return m_tfValue;
}

} // namespace vantro
