/*
 * Takes the new password twice and passes it on with the mobile number and SMS code from the steps
 * before. The accessors build each widget on first use, viewDidLoad adds them and then lays them
 * out, and a tap on btnNext ends in btnDoneOnClicked. That method lets AccountEntry judge the two
 * entries and, if they are accepted, pushes RegisterThreeVC.
 */
#include "account/RegisterTwoVC.h"

#include "account/AccountEntry.h"
#include "account/RegisterStepView.h"
#include "account/RegisterThreeVC.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

RegisterTwoVC::RegisterTwoVC() = default;

RegisterTwoVC::~RegisterTwoVC() = default;

void RegisterTwoVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机注册"));
    for (QWidget *view : std::initializer_list<QWidget *>{vStep(), tfPwd(), tfPwdC(), btnNext(), lbComment()})
        addSubview(this->view(), view);
    updateViewConstraints();
}

void RegisterTwoVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vStep()->placeAtTop();
    // The 60 repeats the step indicator's height as a number instead of referring to vStep, so a
    // change of that height must be made here too.
    vantro::updateConstraints(tfPwd(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(60);
        m.h().me(37);
    });
    vantro::updateConstraints(tfPwdC(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfPwd())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(btnNext(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfPwdC())).o(37);
        m.h().me(37);
    });
    // The label and btnNext both refer to tfPwdC. Its 18 is about half of the button's 37, which
    // puts the label in the gap between field and button.
    vantro::updateConstraints(lbComment(), [this](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().e(GL::b(tfPwdC())).o(18);
    });
}

// Runs on a tap of btnNext. The texts are read once, so the password that was checked is the one
// handed on.
void RegisterTwoVC::btnDoneOnClicked()
{
    const QString password = tfPwd()->text();
    const QString confirmation = tfPwdC()->text();
    // On a refusal the screen stays as it is, with both entries still in their fields.
    if (!AccountEntry::newPasswordAccepted(password, confirmation))
        return;
    // The password travels in memory from screen to screen; this step makes no request of its own.
    auto next = std::make_shared<RegisterThreeVC>();
    next->mobile = mobile;
    next->smsCode = smsCode;
    next->password = password;
    pushFromTop(next);
}

RegisterStepView *RegisterTwoVC::vStep()
{
    if (!m_vStep) {
        m_vStep = RegisterStepView::forStep(2);
    }
    return m_vStep;
}

TextField *RegisterTwoVC::tfPwd()
{
    if (!m_tfPwd) {
        // The hint names 6 to 16 characters, but the field sets no limit here; judging the entry
        // is left to newPasswordAccepted.
        m_tfPwd = hu::car_textFieldWithIcon(QStringLiteral("icon_password"), QStringLiteral("请输入6-16位密码"));
        m_tfPwd->setObjectName(QStringLiteral("tfPwd"));
        m_tfPwd->setSecureTextEntry(true);
    }
    return m_tfPwd;
}

TextField *RegisterTwoVC::tfPwdC()
{
    if (!m_tfPwdC) {
        m_tfPwdC = hu::car_textFieldWithIcon(QStringLiteral("icon_password"), QStringLiteral("请再次输入密码"));
        m_tfPwdC->setObjectName(QStringLiteral("tfPwdC"));
        m_tfPwdC->setSecureTextEntry(true);
    }
    return m_tfPwdC;
}

Button *RegisterTwoVC::btnNext()
{
    if (!m_btnNext) {
        m_btnNext = hu::hw_roundButtonWithTitle(QStringLiteral("下一步"), Theme::white(), Theme::themeGreen());
        m_btnNext->setObjectName(QStringLiteral("btnNext"));
        ControlAction::addTarget(m_btnNext, this, &RegisterTwoVC::btnDoneOnClicked);
    }
    return m_btnNext;
}

QLabel *RegisterTwoVC::lbComment()
{
    if (!m_lbComment) {
        m_lbComment = Child::labelWithTitle(QStringLiteral("密码请勿过于简单"), 15, Theme::textPrimary());
        m_lbComment->setObjectName(QStringLiteral("lbComment"));
    }
    return m_lbComment;
}

} // namespace vantro
