#pragma once

#include "session/DriInfoModel.h"
#include "session/OMLoginInfo.h"

#include <QVariantMap>

#include <functional>
#include <memory>

namespace vantro {

// The driver's session for this run: logged in while a login record is held.
// Nothing of it is stored on the device. Main thread only.
class UserAction {
public:
    static UserAction &instance();

    std::shared_ptr<OMLoginInfo> userLoginInfo() const { return m_userLoginInfo; }
    void setUserLoginInfo(std::shared_ptr<OMLoginInfo> info) { m_userLoginInfo = std::move(info); }
    // The last driver-information reply (its total is the balance).
    std::shared_ptr<DriInfoModel> driverInfo() const { return m_driverInfo; }
    void setDriverInfo(std::shared_ptr<DriInfoModel> info) { m_driverInfo = std::move(info); }

    static std::shared_ptr<OMLoginInfo> currUser();
    static bool isLogin();
    // The field "token" with the logged-in driver's token, for the requests that send it
    // themselves besides the request path's own; empty without a driver.
    static QVariantMap tokenField();

    // Ends the session: record cleared, saved password emptied, "kNoteLogout"
    // posted without user information. The service is not told.
    static void logout();

    // Runs continuation now when a driver is logged in; otherwise presents the login
    // over the window's root screen, and runs it once he has logged in there (never
    // when he leaves by back).
    static void loginIfNeedWhenSucceed(std::function<void()> continuation);

    // Sends the push client's registration identifier with the driver's mobile
    // number; nothing without an identifier or a login. Every call sends again.
    static void uploadJPushDeviceToken();

private:
    UserAction() = default;

    std::shared_ptr<OMLoginInfo> m_userLoginInfo;
    std::shared_ptr<DriInfoModel> m_driverInfo;
};

} // namespace vantro
