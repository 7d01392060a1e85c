/*
 * Presents and dismisses screens over a navigation stack and compares the order of their
 * appearance calls, which every screen writes into one shared log. The link between presenter and
 * presented changes at once, while the transition ends later, so the tests act, call settle() and
 * then look at the outcome. Clearing the log between phases limits a comparison to one transition.
 * Completion callbacks and weak pointers show when a transition ends and how long a stack is kept
 * alive.
 */
#include "ScreenLayerTest.h"

#include <gtest/gtest.h>

using namespace vantro;
using namespace vantro::test;

TEST_F(ScreenLayerTest, PresentingAndDismissingAStackRunTheModalOrder)
{
    auto login = screen("L");
    auto loginStack = std::make_shared<NavigationController>(login);
    bool presented = false;
    a->presentViewController(loginStack, true, [&] { presented = true; });
    EXPECT_EQ(a->presentedViewController(), loginStack);
    settle();
    EXPECT_TRUE(presented);
    // The "(anim)" suffix repeats the animated argument, which is passed on even though the
    // fixture has animations off.
    EXPECT_EQ(log, (QStringList{"L.load", "A.willDisappear(anim)", "L.willAppear(anim)", "L.didAppear(anim)",
                                "A.didDisappear(anim)"}));
    // The screen asked for the presentation, but the presenter reported is the stack that contains
    // it, and the login screen learns it through its own stack.
    EXPECT_EQ(login->presentingViewController(), nav);
    EXPECT_EQ(login->window(), window.get());
    EXPECT_EQ(window->topViewController(), loginStack);
    EXPECT_TRUE(login->view()->isVisible());
    EXPECT_EQ(loginStack->view()->geometry(), window->rect());
    EXPECT_FALSE(a->view()->isVisible());

    log.clear();
    // A copy taken inside the completion: if it ran before the last appearance call, the copy
    // would be shorter than the full order.
    QStringList atCompletion;
    login->dismissViewController(true, [&] { atCompletion = log; });
    EXPECT_EQ(window->topViewController(), nav);
    settle();
    const QStringList dismissOrder{"L.willDisappear(anim)", "A.willAppear(anim)", "A.didAppear(anim)",
                                   "L.didDisappear(anim)"};
    EXPECT_EQ(log, dismissOrder);
    EXPECT_EQ(atCompletion, dismissOrder);   // the completion runs once the stack has closed
    EXPECT_FALSE(loginStack->view()->isVisible());
    EXPECT_FALSE(login->window());
    EXPECT_FALSE(a->presentedViewController());
}

TEST_F(ScreenLayerTest, ADismissedStackIsReleasedAfterItsCompletionAndASecondDismissDoesNothing)
{
    std::weak_ptr<NavigationController> weakStack;
    std::weak_ptr<LoggingScreen> weakLogin;
    {
        // The strong references end with this block, so from there on only the presentation keeps
        // the stack and its screen alive.
        auto login = screen("L");
        auto stack = std::make_shared<NavigationController>(login);
        weakStack = stack;
        weakLogin = login;
        a->presentViewController(stack, false);
    }
    settle();
    QStringList done;
    weakLogin.lock()->dismissViewController(true, [&] {
        done << "first";
        EXPECT_FALSE(weakStack.expired());
    });
    // Comes before settle(), while the first dismissal is still under way, so lock() still finds
    // the screen. The second completion is dropped, not queued.
    weakLogin.lock()->dismissViewController(true, [&] { done << "second"; });
    settle();
    EXPECT_EQ(done, QStringList{"first"});
    EXPECT_TRUE(weakStack.expired());
    EXPECT_TRUE(weakLogin.expired());
    EXPECT_EQ(window->topViewController(), nav);
    EXPECT_TRUE(a->view()->isVisible());
}

TEST_F(ScreenLayerTest, AScreenThatAlreadyPresentsPresentsNothingMore)
{
    auto first = screen("L");
    auto second = screen("M");
    a->presentViewController(first, false);
    a->presentViewController(second, false);
    settle();
    EXPECT_EQ(window->presentedViewControllers(), (std::vector<std::shared_ptr<ViewController>>{first}));
    // The refused screen is left untouched: not even its view gets loaded.
    EXPECT_FALSE(second->isViewLoaded());

    // The presented screen itself may present over it.
    first->presentViewController(second, false);
    settle();
    EXPECT_EQ(window->presentedViewControllers().size(), 2u);
    EXPECT_EQ(second->presentingViewController(), first);

    // Dismissing from the root closes both.
    log.clear();
    a->dismissViewController(false);
    settle();
    EXPECT_TRUE(window->presentedViewControllers().empty());
    // L is missing from the log because M already covered it and it had disappeared then. Only the
    // visible top screen leaves and only the root returns.
    EXPECT_EQ(log, (QStringList{"M.willDisappear", "A.willAppear", "A.didAppear", "M.didDisappear"}));
}

TEST_F(ScreenLayerTest, AStackChangedWhileCoveredCatchesUpWithoutAppearanceCalls)
{
    auto b = screen("B");
    nav->pushViewController(b, false);
    settle();
    auto login = screen("L");
    b->presentViewController(login, false);
    settle();
    log.clear();

    nav->popToRootViewControllerAnimated(true);   // as a forced logout does under the login screen
    settle();
    // B disappeared when the login screen covered it, and A is still covered, so the pop has
    // nothing to report. A gets its calls once the login screen goes.
    EXPECT_TRUE(log.isEmpty());
    login->dismissViewController(false);
    settle();
    EXPECT_EQ(log, (QStringList{"L.willDisappear", "A.willAppear", "A.didAppear", "L.didDisappear"}));
    EXPECT_EQ(b->appearance(), ViewController::Appearance::Disappeared);
}

TEST_F(ScreenLayerTest, APresentedStackSlidesUpAndDownWithAnimationsOn)
{
    ViewController::setAnimationsEnabled(true);
    auto login = screen("L");
    auto stack = std::make_shared<NavigationController>(login);
    bool up = false;
    a->presentViewController(stack, true, [&] { up = true; });
    // Catches the slide midway: with animations on, willAppear and didAppear are apart in time, so
    // the second must still be missing.
    ASSERT_TRUE(waitUntil([&] { return log.contains("L.willAppear(anim)"); }));
    EXPECT_FALSE(log.contains("L.didAppear(anim)"));
    settle();
    EXPECT_TRUE(up);
    EXPECT_EQ(stack->view()->pos(), QPoint(0, 0));
    bool down = false;
    stack->dismissViewController(true, [&] { down = true; });
    settle();
    EXPECT_TRUE(down);
    EXPECT_TRUE(log.endsWith("L.didDisappear(anim)"));
}
