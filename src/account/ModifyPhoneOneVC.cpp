#include "account/ModifyPhoneOneVC.h"

#include "account/ModifyPhoneTwoVC.h"
#include "account/SmsCodeRequest.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>

namespace vantro {

namespace {

// Two lines: the service's text breaks at a carriage return, a Qt label at a line feed.
const QString kTopMessage = QStringLiteral("验证码将发送到当前登录\r手机号:");

QString shownLines(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

ModifyPhoneOneVC::ModifyPhoneOneVC() = default;

ModifyPhoneOneVC::~ModifyPhoneOneVC() = default;

void ModifyPhoneOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("修改手机号"));
    addSubview(view(), lbTopMsg());
    addSubview(view(), tfSmsCode());
    addSubview(view(), btnResend());
    addSubview(view(), lbCount());
    addSubview(view(), btnNextStep());
    addSubview(view(), lbBottomMsg());
    addSubview(view(), vBottom());
    addSubview(view(), ivPhone());
    addSubview(view(), lbService());
    updateViewConstraints();

    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    lbTopMsg()->setText(shownLines(kTopMessage + (user ? user->mobile : QString())));
    lbTopMsg()->adjustSize();

    ResendUtil::instance().stop();
    ResendUtil::instance().setLbCountDown(lbCount());
    ResendUtil::instance().setBtnResend(btnResend());
}

void ModifyPhoneOneVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(lbTopMsg(), [](ConstraintMaker &m) {
        m.cx().me(0);
        m.t().me(10);
    });
    vantro::updateConstraints(btnResend(), [this](ConstraintMaker &m) {
        m.t().e(GL::b(lbTopMsg())).o(10);
        m.r().me(-10);
        m.w().me(100);
        m.h().me(40);
    });
    vantro::updateConstraints(lbCount(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(btnResend()));
        m.r().e(GL::r(btnResend()));
        m.cy().e(GL::cy(btnResend()));
    });
    vantro::updateConstraints(tfSmsCode(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().e(GL::l(btnResend())).o(-10);
        m.cy().e(GL::cy(btnResend()));
        m.h().me(40);
    });
    vantro::updateConstraints(btnNextStep(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfSmsCode())).o(40);
        m.h().me(40);
    });
    vantro::updateConstraints(lbBottomMsg(), [](ConstraintMaker &m) {
        m.cx().me(0);
        m.b().me(-50);
    });
    vantro::updateConstraints(vBottom(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.b().me(0);
        m.h().me(45);
    });
    vantro::updateConstraints(lbService(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(vBottom()));
        m.cx().me(10);
    });
    vantro::updateConstraints(ivPhone(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(vBottom()));
        m.r().e(GL::l(lbService())).o(-5);
    });
}

void ModifyPhoneOneVC::btnResendOnClicked()
{
    if (m_sendingCode)
        return;
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    if (!user)
        return UserAction::loginIfNeedWhenSucceed([] {});   // expired meanwhile: no number to send to
    m_sendingCode = true;
    SmsCodeRequest::sendChangeCode(user->mobile, [screen = weakFromThis()] {
        if (const auto self = screen.lock())
            self->m_sendingCode = false;
    });
}

void ModifyPhoneOneVC::btnNextStepOnClicked()
{
    endEditing();
    if (m_checking)
        return;
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    if (!user)
        return UserAction::loginIfNeedWhenSucceed([] {});
    const QString code = tfSmsCode()->text();
    if (code.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入验证码"));
    m_checking = true;
    SmsCodeRequest::check(
        user->mobile, code,
        [screen = weakFromThis()] {
            if (const auto self = screen.lock())
                self->pushFromTop(std::make_shared<ModifyPhoneTwoVC>());
        },
        [screen = weakFromThis()] {
            if (const auto self = screen.lock())
                self->m_checking = false;
        });
}

QLabel *ModifyPhoneOneVC::lbTopMsg()
{
    if (!m_lbTopMsg) {
        m_lbTopMsg = Child::labelWithTitle(shownLines(kTopMessage), 15, Theme::textSecondary());
        m_lbTopMsg->setObjectName(QStringLiteral("lbTopMsg"));
        m_lbTopMsg->setAlignment(Qt::AlignCenter);
    }
    return m_lbTopMsg;
}

TextField *ModifyPhoneOneVC::tfSmsCode()
{
    if (!m_tfSmsCode) {
        m_tfSmsCode = hu::smsCodeField(QStringLiteral("请输入验证码"));
    }
    return m_tfSmsCode;
}

QLabel *ModifyPhoneOneVC::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = hu::smsCountLabel();
    }
    return m_lbCount;
}

Button *ModifyPhoneOneVC::btnResend()
{
    if (!m_btnResend) {
        m_btnResend = hu::smsResendButton(this, &ModifyPhoneOneVC::btnResendOnClicked);
    }
    return m_btnResend;
}

Button *ModifyPhoneOneVC::btnNextStep()
{
    if (!m_btnNextStep) {
        m_btnNextStep = hu::hw_greenButtonWithTitle(QStringLiteral("下一步"), this, &ModifyPhoneOneVC::btnNextStepOnClicked);
        m_btnNextStep->setObjectName(QStringLiteral("btnNextStep"));
    }
    return m_btnNextStep;
}

QLabel *ModifyPhoneOneVC::lbBottomMsg()
{
    if (!m_lbBottomMsg) {
        m_lbBottomMsg = Child::labelWithTitle(QStringLiteral("如手机号码已停用,可联系客服"), 12, Theme::textSecondary());
        m_lbBottomMsg->setObjectName(QStringLiteral("lbBottomMsg"));
    }
    return m_lbBottomMsg;
}

QWidget *ModifyPhoneOneVC::vBottom()
{
    if (!m_vBottom) {
        m_vBottom = Child::viewWithColor(Theme::themeGreen());
        m_vBottom->setObjectName(QStringLiteral("vBottom"));
        TapGesture::attach(m_vBottom, [] { CommonUtil::tryMakeCall(AppSettings::current().ServicePhoneNumber); });
    }
    return m_vBottom;
}

ImageView *ModifyPhoneOneVC::ivPhone()
{
    if (!m_ivPhone) {
        m_ivPhone = CZ::imageViewWithImageName(QStringLiteral("icon_tel"));
        m_ivPhone->setObjectName(QStringLiteral("ivPhone"));
        // Lies on the call bar: a tap on it is the bar's.
        m_ivPhone->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_ivPhone;
}

QLabel *ModifyPhoneOneVC::lbService()
{
    if (!m_lbService) {
        m_lbService = Child::labelWithTitle(QStringLiteral("客服电话 ") + AppSettings::current().ServicePhoneNumber, 18,
                                            Theme::white());
        m_lbService->setObjectName(QStringLiteral("lbService"));
        m_lbService->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_lbService;
}

} // namespace vantro
