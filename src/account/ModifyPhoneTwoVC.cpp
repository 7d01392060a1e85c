#include "account/ModifyPhoneTwoVC.h"

#include "account/AccountEntry.h"
#include "account/SmsCodeRequest.h"
#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "session/OMLoginInfo.h"
#include "session/SavedLogin.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

ModifyPhoneTwoVC::ModifyPhoneTwoVC() = default;

ModifyPhoneTwoVC::~ModifyPhoneTwoVC() = default;

void ModifyPhoneTwoVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("修改手机号"));
    addSubview(view(), tfNewMobile());
    addSubview(view(), tfSmsCode());
    addSubview(view(), lbCount());
    addSubview(view(), btnResend());
    addSubview(view(), btnCommit());
    updateViewConstraints();

    ResendUtil::instance().stop();
    ResendUtil::instance().setLbCountDown(lbCount());
    ResendUtil::instance().setBtnResend(btnResend());
}

void ModifyPhoneTwoVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfNewMobile(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(20);
        m.h().me(40);
    });
    vantro::updateConstraints(btnResend(), [this](ConstraintMaker &m) {
        m.r().me(-10);
        m.t().e(GL::b(tfNewMobile())).o(10);
        m.w().me(100);
        m.h().me(40);
    });
    vantro::updateConstraints(tfSmsCode(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().e(GL::l(btnResend())).o(-10);
        m.cy().e(GL::cy(btnResend()));
        m.h().me(40);
    });
    vantro::updateConstraints(lbCount(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(btnResend()));
        m.r().e(GL::r(btnResend()));
        m.cy().e(GL::cy(btnResend()));
    });
    vantro::updateConstraints(btnCommit(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfSmsCode())).o(40);
        m.h().me(40);
    });
}

void ModifyPhoneTwoVC::btnResendOnClicked()
{
    if (m_sendingCode)
        return;
    if (!UserAction::isLogin())
        return UserAction::loginIfNeedWhenSucceed([] {});   // expired meanwhile: the service would refuse
    const QString mobile = tfNewMobile()->text();
    if (!AccountEntry::mobileAccepted(mobile))
        return;
    m_sendingCode = true;
    SmsCodeRequest::sendChangeCode(mobile, [screen = weakFromThis()] {
        if (const auto self = screen.lock())
            self->m_sendingCode = false;
    });
}

void ModifyPhoneTwoVC::btnCommitOnClicked()
{
    endEditing();
    if (m_committing)
        return;
    if (!UserAction::isLogin())
        return UserAction::loginIfNeedWhenSucceed([] {});
    const QString mobile = tfNewMobile()->text();
    const QString code = tfSmsCode()->text();
    if (!AccountEntry::mobileAccepted(mobile))
        return;
    if (code.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入验证码"));
    m_committing = true;
    // The checked number goes on, not the field read again: it may have been edited
    // meanwhile. The screen is kept until the answer: one that has left still moves
    // the account once the code is confirmed.
    SmsCodeRequest::check(
        mobile, code, [self = sharedFromThis(), mobile] { self->updateMobile(mobile); },
        [self = sharedFromThis()] { self->m_committing = false; });
}

void ModifyPhoneTwoVC::updateMobile(const QString &mobile)
{
    m_committing = true;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/changeDriMobile.shtml"),
        {{QStringLiteral("mobile"), mobile}},
        [self = sharedFromThis(), mobile](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            self->m_committing = false;
            if (!reply || !reply->success)
                return QTAlertViewUtil::showMessage(reply ? reply->msg : QString());
            // The session and the saved login follow, or the next change would send its
            // code to the old number and the next silent login would fail.
            if (const std::shared_ptr<OMLoginInfo> user = UserAction::currUser()) {
                SavedLogin::mobileChanged(user->mobile, mobile);
                user->mobile = mobile;
            }
            QTAlertViewUtil::instance().showAlertViewWithMessage(
                QStringLiteral("修改手机号成功"), [screen = self->weakFromThis()] {
                    const auto page = screen.lock();
                    if (page && page->isTopOfStack())
                        page->navigationController()->popToRootViewControllerAnimated(true);
                });
        },
        [self = sharedFromThis()](const QString &message) {
            self->m_committing = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
}

TextField *ModifyPhoneTwoVC::tfNewMobile()
{
    if (!m_tfNewMobile) {
        m_tfNewMobile = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入您的手机号"));
        m_tfNewMobile->setObjectName(QStringLiteral("tfNewMobile"));
    }
    return m_tfNewMobile;
}

TextField *ModifyPhoneTwoVC::tfSmsCode()
{
    if (!m_tfSmsCode) {
        m_tfSmsCode = hu::smsCodeField(QStringLiteral("请输入验证码"));
    }
    return m_tfSmsCode;
}

QLabel *ModifyPhoneTwoVC::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = hu::smsCountLabel();
    }
    return m_lbCount;
}

Button *ModifyPhoneTwoVC::btnResend()
{
    if (!m_btnResend) {
        m_btnResend = hu::smsResendButton(this, &ModifyPhoneTwoVC::btnResendOnClicked);
    }
    return m_btnResend;
}

Button *ModifyPhoneTwoVC::btnCommit()
{
    if (!m_btnCommit) {
        m_btnCommit = hu::hw_greenButtonWithTitle(QStringLiteral("完成"), this, &ModifyPhoneTwoVC::btnCommitOnClicked);
        m_btnCommit->setObjectName(QStringLiteral("btnCommit"));
    }
    return m_btnCommit;
}

} // namespace vantro
