/*
 * Builds one passenger row and refills it whenever setData hands it another booking. The
 * constructor creates the views through their getters, adds them to the content view and then ties
 * them together with constraints. The row's data is kept, so that the call button uses whichever
 * passenger is shown when it is pressed.
 */
#include "orders/ClientListCell.h"

#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LabelElision.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>

namespace vantro {

ClientListCell::ClientListCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    for (QWidget *view : {ivPoint(), static_cast<QWidget *>(lbName()), static_cast<QWidget *>(btnCall()),
                          static_cast<QWidget *>(lbStatus())})
        addSubview(content, view);
    layoutSubviews();
}

ClientListCell::~ClientListCell() = default;

// The right side is chained inwards from the content's edge: the button ends 30 before it, the
// badge 20 before the button, and the name at most 5 before the badge. Moving the button therefore
// shifts the badge and the room for the name.
void ClientListCell::layoutSubviews()
{
    QWidget *content = contentView();
    makeConstraints(ivPoint(), [content](ConstraintMaker &m) {
        // A side of 10 with the corner radius of 5 set in ivPoint() makes a round dot.
        m.w().h().me(10);
        m.l().e(GL::l(content)).o(10);
        m.cy().e(GL::cy(content));
    });
    makeConstraints(lbName(), [this, content](ConstraintMaker &m) {
        m.l().e(GL::r(ivPoint())).o(10);
        m.cy().e(GL::cy(content));
        m.r().le(GL::l(lbStatus())).o(-5);   // a long name ends in "…" before the badge
    });
    makeConstraints(btnCall(), [content](ConstraintMaker &m) {
        m.r().e(GL::r(content)).o(-30);
        m.cy().e(GL::cy(content));
    });
    makeConstraints(lbStatus(), [this, content](ConstraintMaker &m) {
        // Twice the radius of 15 used in showStatus(), which keeps the badge a circle; change the
        // two together.
        m.w().h().me(30);
        m.r().e(GL::l(btnCall())).o(-20);
        m.cy().e(GL::cy(content));
    });
}

// A null row is stored too, but the labels keep their previous contents. A call then passes an
// empty number.
void ClientListCell::setData(std::shared_ptr<OMClientListData> row)
{
    data = std::move(row);
    if (!data)
        return;
    lbName()->setText(data->usrName);
    lbName()->adjustSize();
    showStatus(data->isInCar);
}

void ClientListCell::showStatus(bool isInCar)
{
    lbStatus()->setText(isInCar ? QStringLiteral("已接") : QStringLiteral("未接"));
    ViewLayer::setBackgroundColor(lbStatus(), isInCar ? Theme::themeGreen() : Theme::deepOrange());
    GL::gg_roundCornerWith(lbStatus(), 15);
    GL::gg_borderColor(lbStatus(), Theme::textPrimary(), 1);
}

void ClientListCell::btnCallOnClicked()
{
    CommonUtil::tryMakeCall(data ? data->mobile : QString());
}

QWidget *ClientListCell::ivPoint()
{
    if (!m_ivPoint) {
        m_ivPoint = Child::viewWithColor(Theme::themeGreen());
        m_ivPoint->setObjectName(QStringLiteral("ivPoint"));
        GL::gg_roundCornerWith(m_ivPoint, 5);
    }
    return m_ivPoint;
}

QLabel *ClientListCell::lbName()
{
    if (!m_lbName) {
        m_lbName = Child::labelWithTitle(QStringLiteral("Name"), 15, Theme::textPrimary());
        m_lbName->setObjectName(QStringLiteral("lbName"));
        LabelElision::elideRight(m_lbName);
    }
    return m_lbName;
}

QLabel *ClientListCell::lbStatus()
{
    if (!m_lbStatus) {
        m_lbStatus = Child::labelWithTitle(QStringLiteral("未接"), 12, Theme::white());
        m_lbStatus->setObjectName(QStringLiteral("lbStatus"));
        m_lbStatus->setAlignment(Qt::AlignCenter);
        // showStatus() calls lbStatus() again. That ends at once because m_lbStatus is already
        // set; called before the assignment, it would recurse without end.
        showStatus(false);
    }
    return m_lbStatus;
}

Button *ClientListCell::btnCall()
{
    if (!m_btnCall) {
        m_btnCall = Child::buttonWithImageNor(QStringLiteral("icon_tel_org"), QStringLiteral("icon_tel_org"), this,
                                              &ClientListCell::btnCallOnClicked);
        m_btnCall->setObjectName(QStringLiteral("btnCall"));
    }
    return m_btnCall;
}

} // namespace vantro
