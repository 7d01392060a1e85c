#include "account/ForgetPwdOneVC.h"

#include "account/AccountEntry.h"
#include "account/ForgetPwdTwoVC.h"
#include "account/SmsCodeRequest.h"
#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressOverlay.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

ForgetPwdOneVC::ForgetPwdOneVC() = default;

ForgetPwdOneVC::~ForgetPwdOneVC() = default;

void ForgetPwdOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("验证手机"));
    addSubview(view(), tfMobile());
    addSubview(view(), tfSmsCode());
    addSubview(view(), lbCount());
    addSubview(view(), btnResend());   // over the label, in the same frame
    addSubview(view(), btnNext());
    updateViewConstraints();

    ResendUtil::instance().stop();
    ResendUtil::instance().setLbCountDown(lbCount());
    ResendUtil::instance().setBtnResend(btnResend());
}

void ForgetPwdOneVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfMobile(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(22);
        m.h().me(37);
    });
    for (QWidget *countOrButton : {static_cast<QWidget *>(lbCount()), static_cast<QWidget *>(btnResend())}) {
        vantro::updateConstraints(countOrButton, [this](ConstraintMaker &m) {
            m.r().me(-10);
            m.t().e(GL::b(tfMobile())).o(10);
            m.w().me(95);
            m.h().me(37);
        });
    }
    vantro::updateConstraints(tfSmsCode(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().e(GL::l(btnResend())).o(-8);
        m.t().e(GL::b(tfMobile())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(btnNext(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(btnResend())).o(30);
        m.h().me(37);
    });
}

void ForgetPwdOneVC::btnResendOnClicked()
{
    endEditing();
    if (m_sendingCode)
        return;
    const QString mobile = tfMobile()->text();
    if (!AccountEntry::mobileAccepted(mobile))
        return;

    m_sendingCode = true;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("cli/sendSms.shtml"),
        {{QStringLiteral("mobile"), mobile}, {QStringLiteral("type"), 1}},
        [screen = weakFromThis()](std::shared_ptr<BaseModel> reply) {
            ProgressOverlay::dismiss();
            if (const auto self = screen.lock())
                self->m_sendingCode = false;
            if (!reply || !reply->success)
                return QTAlertViewUtil::showMessage(reply ? reply->msg : QString());
            QTAlertViewUtil::showMessage(QStringLiteral("验证码发送成功"));
            ResendUtil::instance().reset();
        },
        [screen = weakFromThis()](const QString &message) {
            if (const auto self = screen.lock())
                self->m_sendingCode = false;
            ProgressOverlay::showError(message);
        },
        HttpRequestType::Post, true);
    // At the tap, whatever the answer, also when there was no network to send on.
    ResendUtil::instance().reset();
}

void ForgetPwdOneVC::btnNextOnClicked()
{
    if (m_checking)
        return;
    // The number is the second step's to test.
    const QString mobile = tfMobile()->text();
    const QString code = tfSmsCode()->text();
    if (code.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入验证码"));
    m_checking = true;
    SmsCodeRequest::check(
        mobile, code,
        [screen = weakFromThis(), mobile, code] {
            const auto self = screen.lock();
            if (!self)
                return;
            auto next = std::make_shared<ForgetPwdTwoVC>();
            next->setMobile(mobile);
            next->setSmsCode(code);
            self->pushFromTop(std::move(next));
        },
        [screen = weakFromThis()] {
            if (const auto self = screen.lock())
                self->m_checking = false;
        });
}

TextField *ForgetPwdOneVC::tfMobile()
{
    if (!m_tfMobile) {
        m_tfMobile = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入您的手机号"));
        m_tfMobile->setObjectName(QStringLiteral("tfMobile"));
        m_tfMobile->setKeyboardType(TextField::KeyboardType::PhonePad);
    }
    return m_tfMobile;
}

TextField *ForgetPwdOneVC::tfSmsCode()
{
    if (!m_tfSmsCode) {
        m_tfSmsCode = hu::car_textFieldWithIcon(QStringLiteral("icon_test"), QStringLiteral("输入验证码"));
        m_tfSmsCode->setObjectName(QStringLiteral("tfSmsCode"));
        m_tfSmsCode->setSecureTextEntry(true);
    }
    return m_tfSmsCode;
}

QLabel *ForgetPwdOneVC::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = Child::labelWithTitle(QStringLiteral("60秒后重新发送"), 15, Theme::textPrimary());
        m_lbCount->setObjectName(QStringLiteral("lbCount"));
        m_lbCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return m_lbCount;
}

Button *ForgetPwdOneVC::btnResend()
{
    if (!m_btnResend) {
        m_btnResend = hu::smsResendButton(this, &ForgetPwdOneVC::btnResendOnClicked);
    }
    return m_btnResend;
}

Button *ForgetPwdOneVC::btnNext()
{
    if (!m_btnNext) {
        m_btnNext = hu::hw_roundButtonWithTitle(QStringLiteral("下一步"), Theme::white(), Theme::themeGreen());
        m_btnNext->setObjectName(QStringLiteral("btnNext"));
        ControlAction::addTarget(m_btnNext, this, &ForgetPwdOneVC::btnNextOnClicked);
    }
    return m_btnNext;
}

} // namespace vantro
