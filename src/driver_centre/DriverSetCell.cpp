#include "driver_centre/DriverSetCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LabelElision.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

DriverSetCell::DriverSetCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    addSubview(content, lbTitle());
    addSubview(content, lbValue());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    makeConstraints(lbValue(), [this](ConstraintMaker &m) {
        m.r().me(-5);
        m.cy().equalToSuperview();
        m.l().greaterThanOrEqualTo(GL::r(lbTitle())).o(10);
    });
}

DriverSetCell::~DriverSetCell() = default;

void DriverSetCell::updateWithTitle(const QString &title, const QString &value)
{
    lbTitle()->setText(title);
    updateValue(value);
}

void DriverSetCell::updateValue(const QString &value)
{
    lbValue()->setText(value);
    setNeedsLayout(contentView());
}

QLabel *DriverSetCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("标题"), 15, Theme::textSecondary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

QLabel *DriverSetCell::lbValue()
{
    if (!m_lbValue) {
        m_lbValue = Child::labelWithTitle(QStringLiteral("内容"), 15, Theme::textPrimary());
        m_lbValue->setObjectName(QStringLiteral("lbValue"));
        LabelElision::elideRight(m_lbValue);
    }
    return m_lbValue;
}

} // namespace vantro
