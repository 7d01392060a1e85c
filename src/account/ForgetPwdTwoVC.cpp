#include "account/ForgetPwdTwoVC.h"

#include "account/AccountEntry.h"
#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/SavedLogin.h"
#include "ui/Button.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

namespace vantro {

ForgetPwdTwoVC::ForgetPwdTwoVC() = default;

ForgetPwdTwoVC::~ForgetPwdTwoVC() = default;

void ForgetPwdTwoVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("设置密码"));
    addSubview(view(), tfPwd());
    addSubview(view(), tfPwdC());
    addSubview(view(), btnDone());
    updateViewConstraints();
}

void ForgetPwdTwoVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfPwd(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(22);
        m.h().me(37);
    });
    vantro::updateConstraints(tfPwdC(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfPwd())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(btnDone(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfPwdC())).o(30);
        m.h().me(37);
    });
}

void ForgetPwdTwoVC::btnDoneOnClicked()
{
    endEditing();
    if (m_resetting)
        return;
    const QString password = tfPwd()->text();
    const QString confirmation = tfPwdC()->text();
    if (!AccountEntry::newPasswordAccepted(password, confirmation))
        return;
    if (m_mobile.size() != 11 || !m_mobile.startsWith(QLatin1Char('1')))
        return ProgressOverlay::showError(QStringLiteral("您输入的手机号码不正确,请重新输入"));

    m_resetting = true;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/resetPwd.shtml"),
        {{QStringLiteral("mobile"), m_mobile},
         {QStringLiteral("code"), m_smsCode},
         {QStringLiteral("type"), QStringLiteral("1")},
         {QStringLiteral("pwd"), password},
         {QStringLiteral("npwd"), confirmation}},
        [screen = weakFromThis(), mobile = m_mobile, password](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            if (const auto self = screen.lock())
                self->m_resetting = false;
            if (!reply || !reply->success)
                return QTAlertViewUtil::showMessage(reply ? reply->msg : QString());
            // Or the next silent login would send the password that no longer works.
            SavedLogin::passwordChanged(mobile, password);
            QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("密码更新成功"), [screen] {
                const auto page = screen.lock();
                if (page && page->isTopOfStack())
                    page->navigationController()->popToRootViewControllerAnimated(true);
            });
        },
        [screen = weakFromThis()](const QString &message) {
            if (const auto self = screen.lock())
                self->m_resetting = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

TextField *ForgetPwdTwoVC::tfPwd()
{
    if (!m_tfPwd) {
        m_tfPwd = hu::car_textFieldWithIcon(QStringLiteral("icon_test"), QStringLiteral("输入6-16位密码"));
        m_tfPwd->setObjectName(QStringLiteral("tfPwd"));
        m_tfPwd->setSecureTextEntry(true);
    }
    return m_tfPwd;
}

TextField *ForgetPwdTwoVC::tfPwdC()
{
    if (!m_tfPwdC) {
        m_tfPwdC = hu::car_textFieldWithIcon(QStringLiteral("icon_test"), QStringLiteral("请再次输入密码"));
        m_tfPwdC->setObjectName(QStringLiteral("tfPwdC"));
        m_tfPwdC->setSecureTextEntry(true);
    }
    return m_tfPwdC;
}

Button *ForgetPwdTwoVC::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = hu::hw_roundButtonWithTitle(QStringLiteral("完 成"), Theme::white(), Theme::themeGreen());
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
        ControlAction::addTarget(m_btnDone, this, &ForgetPwdTwoVC::btnDoneOnClicked);
    }
    return m_btnDone;
}

} // namespace vantro
