#include "account/ModifyPwdVC.h"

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
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

ModifyPwdVC::ModifyPwdVC() = default;

ModifyPwdVC::~ModifyPwdVC() = default;

void ModifyPwdVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("修改密码"));
    addSubview(view(), tfOldPwd());
    addSubview(view(), tfNewPwd());
    addSubview(view(), lbComment());
    addSubview(view(), btnCommit());
    updateViewConstraints();
}

void ModifyPwdVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfOldPwd(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(20);
        m.h().me(45);
    });
    vantro::updateConstraints(tfNewPwd(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfOldPwd())).o(20);
        m.h().me(45);
    });
    vantro::updateConstraints(lbComment(), [this](ConstraintMaker &m) {
        m.l().me(15);
        m.t().e(GL::b(tfNewPwd())).o(8);
    });
    vantro::updateConstraints(btnCommit(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(lbComment())).o(10);
        m.h().me(45);
    });
}

void ModifyPwdVC::btnCommitOnClicked()
{
    if (m_sending)
        return;   // the change is on its way already
    const QString password = tfOldPwd()->text();
    const QString confirmation = tfNewPwd()->text();
    if (password.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入新密码"));
    if (confirmation.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入确认密码"));
    if (password != confirmation)
        return ProgressOverlay::showError(QStringLiteral("两次密码不致"));

    // Whose saved password follows: the number of the session that asked.
    const std::shared_ptr<OMLoginInfo> user = UserAction::currUser();
    const QString mobile = user ? user->mobile : QString();
    m_sending = true;
    ProgressOverlay::show();
    HttpUtil::instance().startNormalAsyncAction<BaseModel>(
        AppSettings::current().ServerBaseURL + QStringLiteral("usr/changePwd.shtml"),
        {{QStringLiteral("pwd"), confirmation}},
        [screen = weakFromThis(), mobile, confirmation](std::shared_ptr<BaseModel> reply) {
            const auto self = screen.lock();
            if (self) {
                ProgressOverlay::dismiss();
                self->m_sending = false;
            }
            if (!reply || !reply->success) {
                if (self)
                    QTAlertViewUtil::showMessage(reply ? reply->msg : QString());
                return;
            }
            // Or the next silent login would send the old one.
            SavedLogin::passwordChanged(mobile, confirmation);
            QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("密码修改成功"), [screen] {
                const auto page = screen.lock();
                if (page && page->isTopOfStack())
                    page->navigationController()->popToRootViewControllerAnimated(true);
            });
        },
        [screen = weakFromThis()](const QString &message) {
            if (const auto self = screen.lock()) {
                self->m_sending = false;
                ProgressOverlay::showError(message);
            }
        },
        HttpRequestType::Post, true);
}

TextField *ModifyPwdVC::tfOldPwd()
{
    if (!m_tfOldPwd) {
        m_tfOldPwd = hu::car_textFieldWithIcon(QStringLiteral("icon_lock"), QStringLiteral("请输入新密码"));
        m_tfOldPwd->setObjectName(QStringLiteral("tfOldPwd"));
        m_tfOldPwd->setSecureTextEntry(true);
    }
    return m_tfOldPwd;
}

TextField *ModifyPwdVC::tfNewPwd()
{
    if (!m_tfNewPwd) {
        m_tfNewPwd = hu::car_textFieldWithIcon(QStringLiteral("icon_lock"), QStringLiteral("请输入确认密码"));
        m_tfNewPwd->setObjectName(QStringLiteral("tfNewPwd"));
        m_tfNewPwd->setSecureTextEntry(true);
    }
    return m_tfNewPwd;
}

QLabel *ModifyPwdVC::lbComment()
{
    if (!m_lbComment) {
        m_lbComment = Child::labelWithTitle(QStringLiteral("密码请勿过于简单"), 15, Theme::textSecondary());
        m_lbComment->setObjectName(QStringLiteral("lbComment"));
    }
    return m_lbComment;
}

Button *ModifyPwdVC::btnCommit()
{
    if (!m_btnCommit) {
        m_btnCommit = hu::hw_greenButtonWithTitle(QStringLiteral("确认修改"), this, &ModifyPwdVC::btnCommitOnClicked);
        m_btnCommit->setObjectName(QStringLiteral("btnCommit"));
    }
    return m_btnCommit;
}

} // namespace vantro
