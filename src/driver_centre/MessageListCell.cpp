#include "driver_centre/MessageListCell.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/RibbonLabel.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

MessageListCell::MessageListCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    addSubview(content, lbTime());
    addSubview(content, lbMessage());
    addSubview(content, lbNew());
    makeConstraints(lbTime(), [content](ConstraintMaker &m) {
        m.cx().e(GL::cx(content));
        m.cy().e(GL::t(content)).o(10);
    });
    makeConstraints(lbMessage(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.r().me(-20);
        m.t().me(20);
        m.b().me(-5);
    });
    // The band's centre 13 in from the right edge and 13 below the top.
    makeConstraints(lbNew(), [this, content](ConstraintMaker &m) {
        m.cx().e(GL::r(content)).o(-13);
        m.cy().e(GL::t(content)).o(13);
        m.w().me(lbNew()->sizeHint().width());
        m.h().me(lbNew()->sizeHint().height());
    });
}

MessageListCell::~MessageListCell() = default;

void MessageListCell::updateWith(const QString &time, const QString &message, bool isNew)
{
    lbTime()->setText(time);
    lbMessage()->setText(message);
    lbNew()->setVisible(isNew);
}

QLabel *MessageListCell::lbTime()
{
    if (!m_lbTime) {
        m_lbTime = Child::labelWithTitle(QString(), 12, Theme::textSecondary());
        m_lbTime->setObjectName(QStringLiteral("lbTime"));
    }
    return m_lbTime;
}

QLabel *MessageListCell::lbMessage()
{
    if (!m_lbMessage) {
        m_lbMessage = Child::labelWithTitle(QString(), 15, Theme::textPrimary());
        m_lbMessage->setObjectName(QStringLiteral("lbMessage"));
        m_lbMessage->setWordWrap(true);
        m_lbMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return m_lbMessage;
}

RibbonLabel *MessageListCell::lbNew()
{
    if (!m_lbNew) {
        m_lbNew = new RibbonLabel(QStringLiteral("New"), 100, 45);
        m_lbNew->setObjectName(QStringLiteral("lbNew"));
        m_lbNew->setFont(Theme::systemFont(12));
        QPalette palette = m_lbNew->palette();
        palette.setColor(QPalette::WindowText, Theme::white());
        m_lbNew->setPalette(palette);
        m_lbNew->setBandColor(Theme::logoutRed());
    }
    return m_lbNew;
}

} // namespace vantro
