#include "account/RegisterOneVC.h"

#include "account/AccountEntry.h"
#include "account/RegisterStepView.h"
#include "account/RegisterTwoVC.h"
#include "account/SmsCodeRequest.h"
#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/HelpRequest.h"
#include "driver_centre/OMHelpMenu.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/ResendUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>

namespace vantro {

RegisterOneVC::RegisterOneVC() = default;

RegisterOneVC::~RegisterOneVC() = default;

void RegisterOneVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机注册"));
    for (QWidget *view : std::initializer_list<QWidget *>{vStep(), tfMobile(), tfSmsCode(), lbCount(), btnResend(),
                                                          btnNext(), ivAgree(), lbAgree(), lbRule()})
        addSubview(this->view(), view);
    updateViewConstraints();
    agree = false;
    updateUI();
    // A count left running by another SMS screen must not show here.
    ResendUtil &countdown = ResendUtil::instance();
    countdown.stop();
    countdown.setLbCountDown(lbCount());
    countdown.setBtnResend(btnResend());
}

void RegisterOneVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vStep()->placeAtTop();
    vantro::updateConstraints(tfMobile(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(60);
        m.h().me(37);
    });
    for (QWidget *view : {static_cast<QWidget *>(lbCount()), static_cast<QWidget *>(btnResend())}) {
        vantro::updateConstraints(view, [this](ConstraintMaker &m) {
            m.r().me(-10);
            m.t().e(GL::b(tfMobile())).o(10);
            m.w().me(95);
            m.h().me(37);
        });
    }
    vantro::updateConstraints(tfSmsCode(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.t().e(GL::b(tfMobile())).o(10);
        m.r().e(GL::l(btnResend())).o(-8);
        m.h().me(37);
    });
    vantro::updateConstraints(btnNext(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(btnResend())).o(22);
        m.h().me(37);
    });
    vantro::updateConstraints(ivAgree(), [this](ConstraintMaker &m) {
        m.l().me(18);
        m.cy().e(GL::b(btnNext())).o(22);
    });
    vantro::updateConstraints(lbAgree(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivAgree()));
        m.l().e(GL::r(ivAgree())).o(10);
    });
    vantro::updateConstraints(lbRule(), [this](ConstraintMaker &m) {
        m.cy().e(GL::cy(ivAgree()));
        m.l().e(GL::r(lbAgree())).o(10);
    });
}

void RegisterOneVC::updateUI()
{
    ivAgree()->setImage(imageNamed(agree ? QStringLiteral("icon_dx_b") : QStringLiteral("icon_dx_a")));
}

void RegisterOneVC::btnResendOnClicked()
{
    if (m_smsRunning)
        return;
    const QString mobile = tfMobile()->text();
    if (!AccountEntry::mobileAccepted(mobile))
        return;

    m_smsRunning = true;
    // The reply still counts once the driver has gone on: its message shows and the
    // countdown starts all the same.
    SmsCodeRequest::sendRegisterCode(mobile, [self = sharedFromThis()] { self->m_smsRunning = false; });
}

void RegisterOneVC::btnNextOnClicked()
{
    endEditing();
    if (m_checkRunning)
        return;
    // What goes to step two is what was sent, whatever the fields hold by the reply.
    const QString mobile = tfMobile()->text();
    const QString code = tfSmsCode()->text();
    if (!AccountEntry::mobileAccepted(mobile))
        return;
    if (code.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入验证码"));
    if (!agree)
        return ProgressOverlay::showError(QStringLiteral("请同意拼车协议"));

    m_checkRunning = true;
    SmsCodeRequest::check(
        mobile, code,
        [self = sharedFromThis(), mobile, code] {
            auto next = std::make_shared<RegisterTwoVC>();
            next->mobile = mobile;
            next->smsCode = code;
            self->pushFromTop(next);
        },
        [self = sharedFromThis()] { self->m_checkRunning = false; });
}

void RegisterOneVC::onClickRule()
{
    if (m_ruleRunning)
        return;
    ProgressOverlay::show();
    m_ruleRunning = true;
    HelpRequest::send(
        HelpType::Agreement, HelpRequest::kAgreementId, HelpLevel::Article,
        [self = sharedFromThis()](std::shared_ptr<OMHelpMenu> reply) {
            self->m_ruleRunning = false;
            ProgressOverlay::dismiss();
            // A count of one or more with no entry in data is as broken as a count of 0.
            if (!reply || !reply->success || reply->count < 1 || reply->data.isEmpty() || !reply->data.first())
                return QTAlertViewUtil::showMessage(QStringLiteral("后台配置有问题, 请联系管理员"));
            auto article = std::make_shared<HelpDetailVC>();
            article->strTitle = QStringLiteral("拼车用户协议");
            article->helpData = reply->data.first();
            self->pushFromTop(article);
        },
        [self = sharedFromThis()](const QString &message) {
            self->m_ruleRunning = false;
            ProgressOverlay::showError(message);
        });
}

RegisterStepView *RegisterOneVC::vStep()
{
    if (!m_vStep) {
        m_vStep = RegisterStepView::forStep(1);
    }
    return m_vStep;
}

TextField *RegisterOneVC::tfMobile()
{
    if (!m_tfMobile) {
        m_tfMobile = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入您的手机号"));
        m_tfMobile->setObjectName(QStringLiteral("tfMobile"));
        m_tfMobile->setKeyboardType(TextField::KeyboardType::PhonePad);
    }
    return m_tfMobile;
}

TextField *RegisterOneVC::tfSmsCode()
{
    if (!m_tfSmsCode) {
        m_tfSmsCode = hu::smsCodeField(QStringLiteral("输入验证码"));
    }
    return m_tfSmsCode;
}

QLabel *RegisterOneVC::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = hu::smsCountLabel();
    }
    return m_lbCount;
}

Button *RegisterOneVC::btnResend()
{
    if (!m_btnResend) {
        m_btnResend = hu::smsResendButton(this, &RegisterOneVC::btnResendOnClicked);
    }
    return m_btnResend;
}

Button *RegisterOneVC::btnNext()
{
    if (!m_btnNext) {
        m_btnNext = hu::hw_roundButtonWithTitle(QStringLiteral("下一步"), Theme::white(), Theme::themeGreen());
        m_btnNext->setObjectName(QStringLiteral("btnNext"));
        ControlAction::addTarget(m_btnNext, this, &RegisterOneVC::btnNextOnClicked);
    }
    return m_btnNext;
}

ImageView *RegisterOneVC::ivAgree()
{
    if (!m_ivAgree) {
        m_ivAgree = CZ::imageViewWithImageName(QStringLiteral("icon_dx_a"));
        m_ivAgree->setObjectName(QStringLiteral("ivAgree"));
    }
    return m_ivAgree;
}

QLabel *RegisterOneVC::lbAgree()
{
    if (!m_lbAgree) {
        m_lbAgree = Child::labelWithTitle(QStringLiteral("我已同意"), 15, Theme::textPrimary());
        m_lbAgree->setObjectName(QStringLiteral("lbAgree"));
        TapGesture::attach(m_lbAgree, [screen = QPointer<RegisterOneVC>(this)] {
            if (!screen)
                return;
            screen->agree = !screen->agree;
            screen->updateUI();
        });
    }
    return m_lbAgree;
}

QLabel *RegisterOneVC::lbRule()
{
    if (!m_lbRule) {
        m_lbRule = Child::labelWithTitle(QStringLiteral("《拼车用户协议》"), 15, Theme::lightOrange());
        m_lbRule->setObjectName(QStringLiteral("lbRule"));
        TapGesture::attach(m_lbRule, [screen = QPointer<RegisterOneVC>(this)] {
            if (screen)
                screen->onClickRule();
        });
    }
    return m_lbRule;
}

} // namespace vantro
