/*
 * Lays out eight picture buttons in four rows of two, each pushing a newly made screen. The button
 * getters go through entry, which makes a button once and ties it to its click handler.
 * viewDidLoad adds the buttons to the view first and then has layoutGrid place them by the
 * window's size.
 */
#include "driver_centre/MenuVC.h"

#include "account/AuthVC.h"
#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPwdVC.h"
#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/ShareUserVC.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Window.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "wallet/MyBagMainVC.h"

#include <algorithm>

namespace vantro {

MenuVC::MenuVC() = default;

MenuVC::~MenuVC() = default;

void MenuVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::themeGreen());
    setTitle(QStringLiteral("个人中心"));
    // The constraints set by layoutGrid tie the buttons to the view and to one another, so they
    // must be in the view before it runs.
    for (Button *button : {btnAuthProfile(), btnSystemSetting(), btnRecommend(), btnSystemMessage(),
                           btnUpdatePassword(), btnUpdateMobile(), btnFeedback(), btnGuide()})
        addSubview(view(), button);
    layoutGrid(Window::screenWidth(), Window::screenHeight());
}

qreal MenuVC::rowGap(qreal screenHeight)
{
    // A height of 844 gives (844 - 64 - 460) / 5 = 64; a height of 480 would give -8.8 and is held
    // at 0, so rows touch but don't overlap. The literal is 0.0 because std::max needs both
    // arguments of one type.
    return std::max((screenHeight - 64 - 460) / 5, 0.0);
}

void MenuVC::layoutGrid(qreal screenWidth, qreal screenHeight)
{
    const qreal gap = rowGap(screenHeight);
    // The distance of each column's centre from the middle of the view: at a width of 400 it is
    // 100, which puts the centres at 100 and 300.
    const qreal column = screenWidth / 4;
    // The grid's order, top to bottom and left to right; moving a button means changing its place
    // here.
    Button *rows[4][2] = {{btnAuthProfile(), btnSystemSetting()},
                          {btnRecommend(), btnSystemMessage()},
                          {btnUpdatePassword(), btnUpdateMobile()},
                          {btnFeedback(), btnGuide()}};
    for (int row = 0; row < 4; ++row) {
        Button *left = rows[row][0];
        Button *right = rows[row][1];
        // Rows hang from the left column: each one starts a gap below the left button of the row
        // before.
        Button *above = row == 0 ? nullptr : rows[row - 1][0];
        // Captures the loop's locals by reference, so the block has to run within this pass and
        // must not be kept.
        remakeConstraints(left, [&](ConstraintMaker &m) {
            m.cx().me(-column);
            if (above)
                m.t().e(GL::b(above)).o(gap);
            else
                m.t().me(gap);
        });
        remakeConstraints(right, [&](ConstraintMaker &m) {
            m.cx().me(column);
            // Lined up with the left button's centre, so the two stay level even if their pictures
            // differ in height. In the first row both are set from the top instead.
            if (above)
                m.cy().e(GL::cy(left));
            else
                m.t().me(gap);
        });
    }
}

// Takes the member pointer by reference, so that the button made on the first call is stored in
// the caller's field and returned from then on.
Button *MenuVC::entry(Button *&button, const char *name, const char *image, void (MenuVC::*action)())
{
    if (!button) {
        const QString picture = QString::fromLatin1(image);
        // The same picture is given twice, and the handler is tied here, once in the button's
        // life.
        button = Child::buttonWithImageNor(picture, picture, this, action);
        button->setObjectName(QString::fromLatin1(name));
    }
    return button;
}

Button *MenuVC::btnAuthProfile()
{
    return entry(m_btnAuthProfile, "btnAuthProfile", "icon_s_01", &MenuVC::btnAuthProfileOnClicked);
}

Button *MenuVC::btnSystemSetting()
{
    // The picture numbers don't follow the grid: this second button uses 09, and 02 isn't used.
    return entry(m_btnSystemSetting, "btnSystemSetting", "icon_s_09", &MenuVC::btnSystemSettingOnClicked);
}

Button *MenuVC::btnRecommend()
{
    return entry(m_btnRecommend, "btnRecommend", "icon_s_03", &MenuVC::btnRecommendOnClicked);
}

Button *MenuVC::btnSystemMessage()
{
    return entry(m_btnSystemMessage, "btnSystemMessage", "icon_s_04", &MenuVC::btnSystemMessageOnClicked);
}

Button *MenuVC::btnUpdatePassword()
{
    return entry(m_btnUpdatePassword, "btnUpdatePassword", "icon_s_05", &MenuVC::btnUpdatePasswordOnClicked);
}

Button *MenuVC::btnUpdateMobile()
{
    return entry(m_btnUpdateMobile, "btnUpdateMobile", "icon_s_06", &MenuVC::btnUpdateMobileOnClicked);
}

Button *MenuVC::btnFeedback()
{
    return entry(m_btnFeedback, "btnFeedback", "icon_s_07", &MenuVC::btnFeedbackOnClicked);
}

Button *MenuVC::btnGuide()
{
    return entry(m_btnGuide, "btnGuide", "icon_s_08", &MenuVC::btnGuideOnClicked);
}

void MenuVC::btnAuthProfileOnClicked()
{
    // As in the other handlers, the page is made anew on each tap, so nothing typed or loaded on
    // an earlier visit carries over.
    pushFromTop(std::make_shared<AuthVC>());
}

void MenuVC::btnSystemSettingOnClicked()
{
    pushFromTop(std::make_shared<MyBagMainVC>());
}

void MenuVC::btnRecommendOnClicked()
{
    pushFromTop(std::make_shared<ShareUserVC>());
}

void MenuVC::btnSystemMessageOnClicked()
{
    pushFromTop(std::make_shared<MessageListVC>());
}

void MenuVC::btnUpdatePasswordOnClicked()
{
    pushFromTop(std::make_shared<ModifyPwdVC>());
}

void MenuVC::btnUpdateMobileOnClicked()
{
    pushFromTop(std::make_shared<ModifyPhoneOneVC>());
}

void MenuVC::btnFeedbackOnClicked()
{
    pushFromTop(std::make_shared<FeedbackVC>());
}

void MenuVC::btnGuideOnClicked()
{
    pushFromTop(std::make_shared<HelpMainVC>());
}

} // namespace vantro
