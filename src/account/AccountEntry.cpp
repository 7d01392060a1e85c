#include "account/AccountEntry.h"

#include "platform/ui/ProgressOverlay.h"
#include "ui/Valid.h"

#include <QString>

namespace vantro {

bool AccountEntry::mobileAccepted(const QString &mobile)
{
    if (mobile.isEmpty()) {
        ProgressOverlay::showError(QStringLiteral("请输入手机号"));
        return false;
    }
    if (!Valid::isValidMobile(mobile)) {
        ProgressOverlay::showError(QStringLiteral("请输入有效的手机号"));
        return false;
    }
    return true;
}

bool AccountEntry::newPasswordAccepted(const QString &password, const QString &confirmation)
{
    if (password.isEmpty()) {
        ProgressOverlay::showError(QStringLiteral("请输入密码"));
        return false;
    }
    if (confirmation.isEmpty()) {
        ProgressOverlay::showError(QStringLiteral("请输入确认密码"));
        return false;
    }
    if (!Valid::isValidPasword(password) || password != confirmation) {
        ProgressOverlay::showError(QStringLiteral("请输入6-16位密码"));
        return false;
    }
    return true;
}

} // namespace vantro
