#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "support/FakeAlipayClient.h"
#include "support/FakeAppState.h"
#include "support/FakeWechatClient.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace vantro::test {

// The wallet's screens on the main window's stack against the stand-in's own
// accounts, the sample driver logged in with a session it knows; fake payment
// clients.
class WalletScreenTest : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        ViewController::setAnimationsEnabled(false);
        Platform::get().alipay = alipay;
        Platform::get().wechat = wechat;
        Platform::get().appState = app;
        // The return URLs routed by host, as the application delegate routes them.
        app->setOpenUrlHandler([](const QUrl &url, const QString &) {
            // Alipay's URL goes straight to its wrapper, whereas WeChat's goes through the client,
            // which gets the wrapper as its receiver. Other hosts count as handled.
            if (url.host() == QLatin1String("safepay"))
                return AlipayUtil::sharedUtil().handleOpenURL(url);
            if (url.host() == QLatin1String("pay"))
                return Platform::get().wechat->handleOpenURL(url, &WechatPayutil::sharedUtil());
            return true;
        });
        dispatch = std::make_unique<Dispatch>();
        dispatch->sample.install(service());
        dispatch->bookings.install(service());
        wallets().setWechatAppId(AppSettings::current().WechatAppId);
        WechatPayutil::registerAtLoad();
        window = std::make_unique<Window>();
        window->makeMain();
        // The stack starts with a plain root controller, so a test's first screen is the second
        // entry; the stack sizes in the tests count it.
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Clicks sent through the window system, as in clickOn, need a window that is already
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        token = dispatch->sample.drivers().openSession(QString::fromLatin1(sandbox::Wallets::sampleMobile));
        auto user = logIn(token, QString::fromLatin1(sandbox::Wallets::sampleMobile));
        user->car_no = QStringLiteral("豫A12345");
    }

    void TearDown() override
    {
        ProgressOverlay::dismiss();
        // The wrappers are shared instances that outlive the fixture; a callback pair left in them
        // could later call into a destroyed test.
        AlipayUtil::sharedUtil().reset();
        WechatPayutil::sharedUtil().reset();
        window.reset();
        nav.reset();
        StandInFixture::TearDown();
    }

    sandbox::Wallets &wallets() const { return dispatch->sample.drivers().wallets(); }

    // Pushes a screen on the stack and waits until it is the top.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen)
    {
        nav->pushViewController(screen, false);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return the screen.
        EXPECT_TRUE(waitUntil([&] { return nav->topViewController() == screen && !nav->isInTransition(); }));
        return screen;
    }

    template <class Screen>
    std::shared_ptr<Screen> topAs() const
    {
        // Null when the top screen has another type, so the result can serve directly as a wait
        // condition.
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }

    // A left click through the window system, landing on whatever shows there.
    void clickOn(QWidget *widget)
    {
        // mapTo requires the widget to be a descendant of the window; the click goes to its centre
        // in window coordinates.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window.get(), widget->rect().center()));
    }

    // Waits until the overlay shows this message.
    static bool overlayShows(ProgressOverlay::Mode mode, const QString &text)
    {
        return waitUntil([&] { return ProgressOverlay::mode() == mode && ProgressOverlay::text() == text; });
    }

    // The bookings are built from the other two services, so they must stay declared last: members
    // are initialised in declaration order and destroyed in reverse.
    struct Dispatch {
        sandbox::SampleService sample;
        sandbox::PushService push;
        sandbox::BookingService bookings{sample, push};
    };

    std::shared_ptr<FakeAlipayClient> alipay = std::make_shared<FakeAlipayClient>();
    std::shared_ptr<FakeWechatClient> wechat = std::make_shared<FakeWechatClient>();
    std::shared_ptr<FakeAppState> app = std::make_shared<FakeAppState>();
    // Not reset in TearDown, so the installed services still exist while StandInFixture::TearDown
    // runs.
    std::unique_ptr<Dispatch> dispatch;
    std::unique_ptr<Window> window;
    std::shared_ptr<NavigationController> nav;
    QString token;
};

} // namespace vantro::test
