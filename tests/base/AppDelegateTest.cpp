/*
 * Checks the marking of pushed screens and the launch. With NavigationUtil installed, a screen
 * pushed above the first of its stack is marked to hide the bottom bar; the fixture installs this
 * for a test and removes it afterwards. The launch test follows one delegate from construction
 * through two launches to its end, looking at the window, the root stack and the home screen on
 * the way.
 */
#include "app/AppDelegate.h"
#include "app/NavigationUtil.h"
#include "orders/MainVC.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vantro;

namespace {

// Adds nothing of its own, so a changed flag on it comes from the push.
class PlainScreen : public ViewController {
    VANTRO_VIEW_CONTROLLER(PlainScreen)
};

class NavigationUtilTest : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        NavigationUtil::install();
    }
    void TearDown() override
    {
        // Also runs after a test that has already uninstalled, so a repeated uninstall has to be
        // harmless.
        NavigationUtil::uninstall();
        PlatformTest::TearDown();
    }
};

} // namespace

TEST_F(NavigationUtilTest, OnlyScreensPushedAboveTheFirstAreMarkedToHideTheBottomBar)
{
    auto first = std::make_shared<PlainScreen>();
    auto nav = std::make_shared<NavigationController>(first);
    auto second = std::make_shared<PlainScreen>();
    auto third = std::make_shared<PlainScreen>();
    nav->pushViewController(second, false);
    nav->pushViewController(third, false);
    // It went in through the constructor and lies at the bottom, so it keeps the bar.
    EXPECT_FALSE(first->hidesBottomBarWhenPushed());
    EXPECT_TRUE(second->hidesBottomBarWhenPushed());
    EXPECT_TRUE(third->hidesBottomBarWhenPushed());

    // The first screen pushed onto an empty stack is the first of that stack.
    auto empty = std::make_shared<NavigationController>();
    auto firstOfEmpty = std::make_shared<PlainScreen>();
    empty->pushViewController(firstOfEmpty, false);
    auto above = std::make_shared<PlainScreen>();
    empty->pushViewController(above, false);
    // What counts is the place in the stack, not the call: this one was pushed too, but onto
    // nothing.
    EXPECT_FALSE(firstOfEmpty->hidesBottomBarWhenPushed());
    EXPECT_TRUE(above->hidesBottomBarWhenPushed());

    NavigationUtil::install();   // twice is once
    auto again = std::make_shared<PlainScreen>();
    nav->pushViewController(again, false);
    EXPECT_TRUE(again->hidesBottomBarWhenPushed());
    // One call undoes both installs, as they are not counted; the push below then leaves its
    // screen unmarked.
    NavigationUtil::uninstall();
    EXPECT_FALSE(NavigationUtil::isInstalled());
    auto unmarked = std::make_shared<PlainScreen>();
    nav->pushViewController(unmarked, false);
    EXPECT_FALSE(unmarked->hidesBottomBarWhenPushed());
}

TEST_F(NavigationUtilTest, TheLaunchGivesTheWindowAndTheRootStackWithTheHomeScreenFirst)
{
    // A static setting that outlives this test, so it is turned on again at the end.
    ViewController::setAnimationsEnabled(false);
    {
        // The inner block bounds the delegate's life, so the checks after it can see that the
        // instance and the main window went with it.
        EXPECT_EQ(AppDelegate::instance(), nullptr);
        AppDelegate delegate;
        EXPECT_EQ(AppDelegate::instance(), &delegate);
        // Constructing the delegate registers it as the instance but builds nothing; the window
        // and the stack come with the launch.
        EXPECT_EQ(delegate.window(), nullptr);
        EXPECT_EQ(delegate.ncRoot(), nullptr);

        EXPECT_TRUE(delegate.application_didFinishLaunchingWithOptions({}));
        Window *window = delegate.window();
        ASSERT_TRUE(window);
        const auto ncRoot = delegate.ncRoot();
        ASSERT_TRUE(ncRoot);
        EXPECT_EQ(Window::main(), window);
        EXPECT_EQ(window->size(), QSize(375, 667));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->rootViewController(), ncRoot);
        ASSERT_EQ(ncRoot->viewControllers().size(), 1u);
        auto home = std::dynamic_pointer_cast<MainVC>(ncRoot->viewControllers().front());
        ASSERT_TRUE(home);
        EXPECT_FALSE(home->hidesBottomBarWhenPushed());

        // The screen is not taken to have appeared when the launch returns, so this waits before
        // looking at its view.
        ASSERT_TRUE(test::waitUntil([&] { return home->appearance() == ViewController::Appearance::Appeared; }));
        EXPECT_EQ(home->view()->objectName(), "MainVC");
        EXPECT_TRUE(home->view()->isVisible());
        EXPECT_TRUE(home->title().isEmpty());
        EXPECT_FALSE(home->view()->window()->findChild<QWidget *>(QStringLiteral("bt_back")))
            << "the first screen has no back button";
        EXPECT_FALSE(ncRoot->navigationBar()->isTranslucent());

        // A second launch changes nothing.
        EXPECT_FALSE(delegate.application_didFinishLaunchingWithOptions({}));
        // The refused launch keeps the same window and stack, so the pointers taken above still
        // hold.
        EXPECT_EQ(delegate.window(), window);
        EXPECT_EQ(delegate.ncRoot(), ncRoot);

        auto pushed = std::make_shared<PlainScreen>();
        ncRoot->pushViewController(pushed, false);
        EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
    }
    EXPECT_EQ(AppDelegate::instance(), nullptr);
    EXPECT_EQ(Window::main(), nullptr);
    ViewController::setAnimationsEnabled(true);
}
