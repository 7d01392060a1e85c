#include "driver_centre/SetTextSubCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LabelElision.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

SetTextSubCell::SetTextSubCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    addSubview(contentView(), lbTitle());
    addSubview(contentView(), lbSubTitle());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(18);
        m.cy().equalToSuperview();
    });
    makeConstraints(lbSubTitle(), [this](ConstraintMaker &m) {
        m.r().me(-20);
        m.cy().equalToSuperview();
        m.l().greaterThanOrEqualTo(GL::r(lbTitle())).o(10);
    });
}

SetTextSubCell::~SetTextSubCell() = default;

void SetTextSubCell::updateWith(const QString &title, const QString &sub)
{
    lbTitle()->setText(title);
    lbSubTitle()->setText(sub);
    setNeedsLayout(contentView());
}

QLabel *SetTextSubCell::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QString(), 15, Theme::textPrimary());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

QLabel *SetTextSubCell::lbSubTitle()
{
    if (!m_lbSubTitle) {
        m_lbSubTitle = Child::labelWithTitle(QString(), 15, Theme::textPrimary());
        m_lbSubTitle->setObjectName(QStringLiteral("lbSubTitle"));
        LabelElision::elideRight(m_lbSubTitle);
    }
    return m_lbSubTitle;
}

} // namespace vantro
