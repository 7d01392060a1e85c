/*
 * Lays out two lines of icon and text over a stretched background, with a call icon at the right.
 * The constructor adds the views and then constrains them, nearly all measured from the background
 * or from an icon placed on it. The getters hand out the views themselves, so texts and pictures
 * can be changed from outside while the constraints stay in place.
 */
#include "orders/CustomerPostionView.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/LabelElision.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

CustomerPostionView::CustomerPostionView(QWidget *parent) : QWidget(parent)
{
    // Leaves whatever lies behind the widget visible wherever the background picture does not
    // cover it.
    setAttribute(Qt::WA_TranslucentBackground);
    // The background comes first, so that the icons and texts added after it lie above it.
    for (QWidget *view : {static_cast<QWidget *>(ivBg()), static_cast<QWidget *>(ivCall()),
                          static_cast<QWidget *>(ivDriver()), static_cast<QWidget *>(ivClient()),
                          static_cast<QWidget *>(lbDriver()), static_cast<QWidget *>(lbClient())})
        addSubview(this, view);
    layoutSubviews();
}

CustomerPostionView::~CustomerPostionView() = default;

// The vertical offsets count from the background's top: the driver's line is centred at 25, the
// passenger's at 60, and the call icon at 43, about halfway between them (42.5). Changing one
// line's offset calls for a new one for the call icon.
void CustomerPostionView::layoutSubviews()
{
    makeConstraints(ivBg(), [this](ConstraintMaker &m) {
        m.t().e(GL::t(this));
        m.l().e(GL::l(this));
        m.r().e(GL::r(this));
    });
    makeConstraints(ivCall(), [this](ConstraintMaker &m) {
        m.w().h().me(30);
        m.r().e(GL::r(ivBg())).o(-18);
        m.cy().e(GL::t(ivBg())).o(43);
    });
    makeConstraints(ivDriver(), [this](ConstraintMaker &m) {
        // Both icons are placed by their centres, 30 from the left edge, so they line up even if
        // their pictures differ in width.
        m.cx().e(GL::l(ivBg())).o(30);
        m.cy().e(GL::t(ivBg())).o(25);
    });
    makeConstraints(ivClient(), [this](ConstraintMaker &m) {
        m.cx().e(GL::l(ivBg())).o(30);
        m.cy().e(GL::t(ivBg())).o(60);
    });
    makeConstraints(lbDriver(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivDriver())).o(5);
        // An upper limit rather than a fixed edge: a short text keeps its own width, and a long
        // one is cut with an ellipsis 5 before the call icon.
        m.r().le(GL::l(ivCall())).o(-5);
        m.cy().e(GL::cy(ivDriver()));
    });
    makeConstraints(lbClient(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivClient())).o(5);
        m.r().le(GL::l(ivCall())).o(-5);
        m.cy().e(GL::cy(ivClient()));
    });
}

ImageView *CustomerPostionView::ivBg()
{
    if (!m_ivBg) {
        m_ivBg = CZ::imageViewWithImage(imageNamed(QStringLiteral("box_tab")));
        // The left 50 and right 100 keep their shape, and the part between takes up the
        // stretching: at a width of 320 it fills 170.
        m_ivBg->setCapInsets(QMargins(50, 0, 100, 0));     // left, top, right, bottom
        m_ivBg->setObjectName(QStringLiteral("ivBg"));
    }
    return m_ivBg;
}

ImageView *CustomerPostionView::ivDriver()
{
    if (!m_ivDriver) {
        m_ivDriver = CZ::imageViewWithImage(imageNamed(QStringLiteral("icon_lit_add")));
        m_ivDriver->setObjectName(QStringLiteral("ivDriver"));
    }
    return m_ivDriver;
}

ImageView *CustomerPostionView::ivClient()
{
    if (!m_ivClient) {
        m_ivClient = CZ::imageViewWithImage(imageNamed(QStringLiteral("icon_org_add")));
        m_ivClient->setObjectName(QStringLiteral("ivClient"));
    }
    return m_ivClient;
}

QLabel *CustomerPostionView::lbDriver()
{
    if (!m_lbDriver) {
        m_lbDriver = Child::labelWithTitle(QStringLiteral("司机当前位置"), 15, Theme::textPrimary());
        m_lbDriver->setObjectName(QStringLiteral("lbDriver"));
        LabelElision::elideRight(m_lbDriver);
    }
    return m_lbDriver;
}

QLabel *CustomerPostionView::lbClient()
{
    if (!m_lbClient) {
        m_lbClient = Child::labelWithTitle(QStringLiteral("乘客位置"), 15, Theme::lightOrange());
        m_lbClient->setObjectName(QStringLiteral("lbClient"));
        LabelElision::elideRight(m_lbClient);
    }
    return m_lbClient;
}

ImageView *CustomerPostionView::ivCall()
{
    if (!m_ivCall) {
        m_ivCall = CZ::imageViewWithImage(imageNamed(QStringLiteral("icon_tel_org")));
        m_ivCall->setObjectName(QStringLiteral("ivCall"));
    }
    return m_ivCall;
}

} // namespace vantro
