#include "support/ProcessReset.h"

#include "driver_centre/DriverSetHelper.h"
#include "net/HttpUtil.h"
#include "net/JJLogFile.h"
#include "orders/BaiduMapUtil.h"
#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "session/LocationManager.h"
#include "session/MyMusicPlayer.h"
#include "session/UserAction.h"
#include "ui/ImagePickerUtil.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/ResendUtil.h"
#include "ui/Theme.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <qpa/qwindowsysteminterface.h>

namespace vantro::test {

void endRequestsInFlight()
{
    QObject *app = QCoreApplication::instance();
    // The service's requests end without running their callbacks.
    HttpUtil::abortAll();
    // The shared picture loader goes with its loads and its cache; the next use makes a new one.
    for (ImageLoader *loader : app->findChildren<ImageLoader *>(Qt::FindDirectChildrenOnly)) {
        loader->clearCache();
        delete loader;
    }
}

void resetProcessState()
{
    QTAlertViewUtil::instance().dismiss();
    ProgressOverlay::dismiss();
    endRequestsInFlight();

    // The shared helpers drop their callbacks, timers and sounds.
    AlipayUtil::sharedUtil().reset();
    WechatPayutil::sharedUtil().reset();
    BaiduMapUtil::resetInstance();
    MyMusicPlayer::reset();
    LocationManager::reset();
    ResendUtil::instance().stop();
    ImagePickerUtil::instance().reset();
    JJLogFile::reset();
    DriverSetHelper::reset();
    ViewController::setAnimationsEnabled(true);
    Theme::setScreenWidth(0);
    // The keyboard goes with its switches and its watchers; the next use makes a new one.
    for (KeyboardObserver *keyboard : QCoreApplication::instance()->findChildren<KeyboardObserver *>(Qt::FindDirectChildrenOnly))
        delete keyboard;

    // What the test posted runs now, not in the next test; then what it let go is deleted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    UserAction::instance().setUserLoginInfo(nullptr);
    UserAction::instance().setDriverInfo(nullptr);
    Platform::get() = Platform{};   // the services and the notification centre
    AppSettings::reset();

    // The offscreen platform leaves the application active once its focused window has
    // gone; a desktop would have taken the focus away.
    if (!QGuiApplication::focusWindow() && QGuiApplication::applicationState() != Qt::ApplicationInactive)
        QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(
            Qt::ApplicationInactive);
}

void ProcessReset::OnTestEnd(const ::testing::TestInfo &)
{
    resetProcessState();
}

} // namespace vantro::test
