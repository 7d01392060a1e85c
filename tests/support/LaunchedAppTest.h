#pragma once

#include "app/AppDelegate.h"
#include "orders/BaiduMapUtil.h"
#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "session/LoginMainVC.h"
#include "session/MyMusicPlayer.h"
#include "support/FakeAlipayClient.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeWechatClient.h"
#include "support/StandInFixture.h"
#include "support/TempFilePaths.h"
#include "support/TestApp.h"
#include "ui/QTAlertViewUtil.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vantro::test {

// The program as launched: the delegate that finishLaunching() makes, with its
// window and the root stack with the home screen; slides off. Base is the fixture
// below: StandInFixture, or PlatformTest for a test whose own stand-in takes more
// peers' routes before it starts. After each test whatever the program showed is
// closed and its shared helpers start afresh.
template <class Base = StandInFixture>
class LaunchedAppTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ViewController::setAnimationsEnabled(false);
    }

    void TearDown() override
    {
        closeApp();
        BaiduMapUtil::resetInstance();      // its searches end before the peers stop
        Platform::get().notes.reset();
        notes.reset();
        Base::TearDown();
    }

    // Fakes for the sound and the payment apps and a real note database, in the
    // registry, for the tests whose program reaches them; the map, the application
    // object and the push client are each test's own.
    void installServices()
    {
        sound = std::make_shared<FakeSoundPlayer>();
        alipay = std::make_shared<FakeAlipayClient>();
        wechat = std::make_shared<FakeWechatClient>();
        notes = std::make_shared<SqliteSystemNoteStore>(this->paths().libraryDir());
        Platform &platform = Platform::get();
        platform.sound = sound;
        platform.alipay = alipay;
        platform.wechat = wechat;
        platform.notes = notes;
        WechatPayutil::registerAtLoad();
    }

    // Makes the delegate and runs its launch; answers what the launch answered.
    bool finishLaunching(const QVariantMap &launchOptions = {})
    {
        delegate = std::make_unique<AppDelegate>();
        return delegate->application_didFinishLaunchingWithOptions(launchOptions);
    }

    // Closes the alert and the overlay over the window, then the program.
    void closeApp()
    {
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        delegate.reset();
    }

    Window *window() const { return delegate->window(); }

    // The window, its root stack and every stack presented over it have caught up.
    bool settled() const
    {
        if (window()->isInTransition())
            return false;
        std::vector<std::shared_ptr<ViewController>> shown = window()->presentedViewControllers();
        shown.push_back(window()->rootViewController());
        for (const auto &vc : shown) {
            if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->isInTransition())
                return false;
        }
        return true;
    }

    void settle()
    {
        ASSERT_TRUE(waitUntil([this] { return settled(); }));
    }

    // The first screen of the stack presented last over the window, when it is a login.
    std::shared_ptr<LoginMainVC> presentedLogin() const
    {
        const auto presented = window()->presentedViewControllers();
        if (presented.empty())
            return nullptr;
        const auto stack = std::dynamic_pointer_cast<NavigationController>(presented.back());
        return stack ? std::dynamic_pointer_cast<LoginMainVC>(stack->viewControllers().front()) : nullptr;
    }

    // Clicks through the window system, so that they land on whatever the window shows
    // at that point.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window(), widget->rect().center()));
    }

    void type(QLineEdit *edit, const QString &text)
    {
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    std::shared_ptr<FakeSoundPlayer> sound;
    std::shared_ptr<FakeAlipayClient> alipay;
    std::shared_ptr<FakeWechatClient> wechat;
    std::shared_ptr<SqliteSystemNoteStore> notes;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace vantro::test
