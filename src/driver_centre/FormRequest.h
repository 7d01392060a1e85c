#pragma once

#include "net/BaseModel.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/ProgressOverlay.h"
#include "ui/QTAlertViewUtil.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <type_traits>

namespace vantro {

// The one request of a driver-centre form (the feedback, the referral): the spinner
// and the screen's sending flag while it is on its way; a refusal says nothing and
// leaves the form as it is; a failure shows its message; a success shows its alert,
// whose button runs `afterAlert` on the screen if it is still there. A screen that has
// gone takes nothing of the reply in: its overlay went with it, and another screen may
// show one now.
class FormRequest {
public:
    template <class Screen>
    static void send(Screen &screen, bool Screen::*sending, const QString &path, const QVariantMap &fields,
                     const QString &successText, std::type_identity_t<std::function<void(Screen &)>> afterAlert)
    {
        screen.*sending = true;
        ProgressOverlay::show();
        HttpUtil::instance().startNormalAsyncAction<BaseModel>(
            AppSettings::current().ServerBaseURL + path, fields,
            [weak = screen.weakFromThis(), sending, successText,
             afterAlert = std::move(afterAlert)](std::shared_ptr<BaseModel> reply) {
                const auto self = weak.lock();
                if (!self)
                    return;
                ProgressOverlay::dismiss();
                (*self).*sending = false;
                if (!reply || !reply->success)
                    return;
                QTAlertViewUtil::instance().showAlertViewWithMessage(successText, [weak, afterAlert] {
                    if (const auto page = weak.lock())
                        afterAlert(*page);
                });
            },
            [weak = screen.weakFromThis(), sending](const QString &message) {
                if (const auto self = weak.lock()) {
                    (*self).*sending = false;
                    ProgressOverlay::showError(message);
                }
            },
            HttpRequestType::Post, true);
    }
};

} // namespace vantro
