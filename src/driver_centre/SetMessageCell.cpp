#include "driver_centre/SetMessageCell.h"

#include "driver_centre/SetTextCell.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace vantro {

namespace {

constexpr qreal kBadgeHeight = 18;

} // namespace

SetMessageCell::SetMessageCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    for (QWidget *part : {static_cast<QWidget *>(lbTitle()), static_cast<QWidget *>(lbTime()),
                          static_cast<QWidget *>(lbUnread()), static_cast<QWidget *>(ivArrow())})
        addSubview(content, part);
    makeConstraints(ivArrow(), [](ConstraintMaker &m) {
        m.r().me(-10);
        m.cy().me(0);
    });
    makeConstraints(lbUnread(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(ivArrow())).o(-5);
        m.cy().me(0);
        m.h().me(kBadgeHeight);
    });
    makeConstraints(lbTime(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(lbUnread())).o(-5);
        m.cy().me(0);
    });
    SetTextCell::placeTitle(lbTitle(), lbTime());
    sizeBadge();
}

SetMessageCell::~SetMessageCell() = default;

void SetMessageCell::updateWith(const QString &title, const QString &time, int unread)
{
    lbTitle()->setText(title);
    lbTime()->setText(time);
    lbTime()->setHidden(time.isEmpty());
    lbUnread()->setText(QString::number(unread));
    lbUnread()->setHidden(unread == 0);
    sizeBadge();
}

void SetMessageCell::sizeBadge()
{
    const qreal textWidth = std::ceil(lbUnread()->fontMetrics().horizontalAdvance(lbUnread()->text()));
    vantro::updateConstraints(lbUnread(), [textWidth](ConstraintMaker &m) {
        m.w().me(std::max(textWidth, kBadgeHeight));
    });
}

QLabel *SetMessageCell::lbTitle()
{
    if (!m_lbTitle)
        m_lbTitle = SetTextCell::makeTitleLabel();
    return m_lbTitle;
}

QLabel *SetMessageCell::lbTime()
{
    if (!m_lbTime) {
        m_lbTime = Child::labelWithTitle(QString(), 12, Theme::textPrimary());
        m_lbTime->setObjectName(QStringLiteral("lbTime"));
    }
    return m_lbTime;
}

QLabel *SetMessageCell::lbUnread()
{
    if (!m_lbUnread) {
        m_lbUnread = Child::labelWithTitle(QStringLiteral("12"), 15, Theme::white());
        m_lbUnread->setObjectName(QStringLiteral("lbUnread"));
        m_lbUnread->setAlignment(Qt::AlignCenter);
        ViewLayer::setBackgroundColor(m_lbUnread, Theme::logoutRed());
        GL::gg_roundCornerWith(m_lbUnread, 9);
    }
    return m_lbUnread;
}

ImageView *SetMessageCell::ivArrow()
{
    if (!m_ivArrow) {
        m_ivArrow = CZ::imageViewWithImageName(QStringLiteral("bt_more"));
        m_ivArrow->setObjectName(QStringLiteral("ivArrow"));
    }
    return m_ivArrow;
}

} // namespace vantro
