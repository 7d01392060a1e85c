#pragma once

class QString;

namespace vantro {

// The checks of what the driver types on the account screens. Each shows its first
// failure by the progress overlay as an error and answers whether all passed.
class AccountEntry {
public:
    // Typed ("请输入手机号") and 1 with ten more digits ("请输入有效的手机号").
    static bool mobileAccepted(const QString &mobile);
    // Both typed ("请输入密码", "请输入确认密码"), 6 to 16 long and the same
    // ("请输入6-16位密码").
    static bool newPasswordAccepted(const QString &password, const QString &confirmation);
};

} // namespace vantro
