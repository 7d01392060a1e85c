/*
 * Checks how a navigation stack loads, shows, covers and releases its screens. A call on the stack
 * changes its list of screens at once, whereas the appearance steps and completions follow when
 * events are processed, which settle() waits for. The logging screens write their steps to a
 * shared list that the tests clear after preparing a stack and then compare in full. Other tests
 * cover bar items, layout under the bar, push hooks and how long a popped screen lives.
 */
#include "ScreenLayerTest.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

using namespace vantro;
using namespace vantro::test;

namespace {

// Has no members of its own, so its root view can only get its name from the class.
class PlainScreen : public ViewController {};

} // namespace

TEST_F(ScreenLayerTest, TheFirstScreenLoadsAndAppearsWhenTheWindowShows)
{
    // This screen writes to a list of its own, as the fixture's log belongs to the stack already
    // on display. It is declared before the window and the screen so that it outlives both.
    QStringList first;
    Window other;
    auto root = std::make_shared<LoggingScreen>("R", first);
    other.setRootViewController(std::make_shared<NavigationController>(root));
    // Putting a screen on a stack does not load its view. That waits until the window is shown.
    EXPECT_FALSE(root->isViewLoaded());
    other.show();
    ASSERT_TRUE(waitUntil([&] { return !other.isInTransition() && root->appearance() == ViewController::Appearance::Appeared; }));
    EXPECT_EQ(first, (QStringList{"R.load", "R.willAppear", "R.didAppear"}));
    EXPECT_EQ(root->view()->objectName(), "LoggingScreen");
    EXPECT_EQ(root->view()->parentWidget(), root->navigationController()->view());
}

TEST_F(ScreenLayerTest, RootViewsAreNamedAfterTheirClass)
{
    auto plain = std::make_shared<PlainScreen>();
    EXPECT_EQ(plain->className(), "PlainScreen");
    EXPECT_EQ(plain->view()->objectName(), "PlainScreen");
    EXPECT_EQ(nav->view()->objectName(), "NavigationController");
}

TEST_F(ScreenLayerTest, StackCallsRunTheAppearanceStepsInOrder)
{
    // Each case gets new screens B and C on a stack cut back to A. An action that needs a deeper
    // stack builds it first and clears the log, so that the expected list holds the steps of the
    // last call alone.
    struct Case {
        const char *what;
        std::function<void(std::shared_ptr<LoggingScreen> b, std::shared_ptr<LoggingScreen> c)> act;
        QStringList expected;
    } cases[] = {
        {"push",
         [this](auto b, auto) { nav->pushViewController(b, true); },
         {"B.load", "A.willDisappear(anim)", "B.willAppear(anim)", "A.didDisappear(anim)", "B.didAppear(anim)"}},
        {"push without animation",
         [this](auto b, auto) { nav->pushViewController(b, false); },
         {"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}},
        {"pop",
         [this](auto b, auto) {
             nav->pushViewController(b, false);
             settle();
             log.clear();
             nav->popViewControllerAnimated(true);
         },
         {"B.willDisappear(anim)", "A.willAppear(anim)", "B.didDisappear(anim)", "A.didAppear(anim)"}},
        {"pop to root passes over the screens between",
         [this](auto b, auto c) {
             // With no settle between the pushes B is never displayed, and the pop to the root
             // must not log any step for it.
             nav->pushViewController(b, false);
             nav->pushViewController(c, false);
             settle();
             log.clear();
             nav->popToRootViewControllerAnimated(true);
         },
         {"C.willDisappear(anim)", "A.willAppear(anim)", "C.didDisappear(anim)", "A.didAppear(anim)"}},
        {"pop to a given screen",
         [this](auto b, auto c) {
             nav->pushViewController(b, false);
             // Settling here lets B load and appear before C covers it, which is why the expected
             // list has no B.load.
             settle();
             nav->pushViewController(c, false);
             settle();
             log.clear();
             nav->popToViewController(b, false);
         },
         {"C.willDisappear", "B.willAppear", "C.didDisappear", "B.didAppear"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case. Its steps are settled before the log is cleared, or they would
        // leak into this one.
        nav->popToRootViewControllerAnimated(false);
        settle();
        log.clear();
        c.act(screen("B"), screen("C"));
        settle();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ScreenLayerTest, APushedScreenIsShownUnderTheBarWithItsTitleAndItems)
{
    auto b = screen("B");
    b->setTitle(QStringLiteral("司机设置"));
    auto *save = new QPushButton(QStringLiteral("保存"));
    save->setObjectName("btnSave");
    b->setRightBarItem(BarButtonItem::withView(save));
    // An opaque bar makes the content start at its lower edge, which the geometry check below
    // counts on.
    nav->navigationBar()->setTranslucent(false);
    nav->pushViewController(b, false);
    settle();

    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(nav->navigationBar()->title(), QStringLiteral("司机设置"));
    EXPECT_EQ(save->parentWidget(), nav->navigationBar());
    EXPECT_TRUE(save->isVisible());
    // The button now sits in the bar and not in the screen's view, but a search from the screen
    // must still find it.
    EXPECT_EQ(b->findChild<QPushButton *>("btnSave"), save);
    EXPECT_EQ(b->view()->geometry(), QRect(0, NavigationBar::kHeight, 375, 667 - NavigationBar::kHeight));
    EXPECT_FALSE(a->view()->isVisible());

    // Changing the title of the screen on display reaches the bar straight away, without another
    // push.
    b->setTitle(QStringLiteral("个人中心"));
    EXPECT_EQ(nav->navigationBar()->title(), QStringLiteral("个人中心"));

    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(a->view()->isVisible());
    EXPECT_EQ(nav->navigationBar()->title(), QString());
}

// The content starts at 0 if the bar is hidden, or if it is translucent and the screen extends
// under its top edge. Otherwise it starts at the bar's height, and the view gets what is left of
// the window's 667.
TEST_F(ScreenLayerTest, ContentLiesUnderTheBarOnlyWhenTranslucentAndExtended)
{
    struct Case {
        bool translucent;
        Qt::Edges edges;
        bool barHidden;
        int top;
    } cases[] = {
        {true, Qt::TopEdge | Qt::BottomEdge, false, 0},
        {true, Qt::Edges(), false, NavigationBar::kHeight},
        {false, Qt::TopEdge | Qt::BottomEdge, false, NavigationBar::kHeight},
        {false, Qt::Edges(), true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.translucent << " " << int(c.edges) << " " << c.barHidden);
        // All three settings are written for every case, so nothing carries over from the one
        // before.
        nav->navigationBar()->setTranslucent(c.translucent);
        a->setEdgesForExtendedLayout(c.edges);
        nav->setNavigationBarHidden(c.barHidden, true);
        settle();
        EXPECT_EQ(a->view()->y(), c.top);
        EXPECT_EQ(a->view()->height(), 667 - c.top);
        EXPECT_EQ(nav->navigationBar()->isVisible(), !c.barHidden);
    }
}

TEST_F(ScreenLayerTest, TwoPopsInARowPopTwoScreensAndRunBothCompletions)
{
    auto b = screen("B");
    auto c = screen("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    settle();
    log.clear();

    QStringList done;
    // The pops return C and then B at once, though nothing has moved on display yet. The third
    // finds the root alone and returns null, but its completion still runs in turn.
    EXPECT_EQ(nav->popViewControllerAnimated(true, [&] { done << "first"; }), c);
    EXPECT_EQ(nav->popViewControllerAnimated(true, [&] { done << "second"; }), b);
    EXPECT_EQ(nav->popViewControllerAnimated(true, [&] { done << "third, nothing to pop"; }), nullptr);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a}));
    EXPECT_TRUE(done.isEmpty());   // completions wait for the display
    settle();
    EXPECT_EQ(done, (QStringList{"first", "second", "third, nothing to pop"}));
    // Both pops end in a single change from C to A, so B, which was never displayed, logs nothing.
    EXPECT_EQ(log, (QStringList{"C.willDisappear(anim)", "A.willAppear(anim)", "C.didDisappear(anim)", "A.didAppear(anim)"}));
    EXPECT_TRUE(a->view()->isVisible());
}

TEST_F(ScreenLayerTest, APopDuringASlideWaitsForItAndKeepsEveryScreenBalanced)
{
    // The slide has to take time, so that the second pop can arrive in the middle of it.
    ViewController::setAnimationsEnabled(true);
    auto b = screen("B");
    auto c = screen("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    settle();
    log.clear();

    nav->popViewControllerAnimated(true);
    // C has begun to disappear but has not finished, which marks the slide as running when the
    // next pop comes.
    ASSERT_TRUE(waitUntil([&] { return log.contains("C.willDisappear(anim)"); }));   // the slide runs
    EXPECT_FALSE(log.contains("C.didDisappear(anim)"));
    nav->popViewControllerAnimated(true);
    settle();
    // Unlike two pops before any slide, these make two full changes, from C to B and from B to A,
    // with a did step for every will step. B loads only now because C had covered it before it was
    // displayed.
    EXPECT_EQ(log, (QStringList{"B.load", "C.willDisappear(anim)", "B.willAppear(anim)", "C.didDisappear(anim)",
                                "B.didAppear(anim)", "B.willDisappear(anim)", "A.willAppear(anim)",
                                "B.didDisappear(anim)", "A.didAppear(anim)"}));
    EXPECT_EQ(a->view()->pos(), QPoint(0, 0));
    EXPECT_FALSE(b->view()->isVisible());
}

TEST_F(ScreenLayerTest, APoppedScreenWithAPendingCallbackLivesUntilItRanAndThenCannotMoveTheStack)
{
    std::function<void()> pendingReply;   // stands for a request still under way
    std::weak_ptr<LoggingScreen> weak;
    QPointer<QWidget> view;
    bool replied = false;
    {
        // The block ends the test's own hold on B, leaving the stack and the stored callback as
        // its owners.
        auto b = screen("B");
        weak = b;
        nav->pushViewController(b, false);
        settle();
        view = b->view();
        // Holding self as a shared pointer keeps the popped screen alive for as long as the
        // callback is stored.
        pendingReply = [self = b->sharedFromThis(), &replied, this] {
            replied = true;
            // The returned value tests as false off the stack and still accepts calls, so a late
            // reply need not check it first.
            EXPECT_FALSE(self->navigationController());
            // Off the stack these do nothing.
            self->navigationController()->popViewControllerAnimated(true);
            self->navigationController()->pushViewController(screen("D"), true);
            self->navigationController()->setNavigationBarHidden(true, false);
            self->presentViewController(screen("E"), true);
        };
    }
    nav->popViewControllerAnimated(true);
    EXPECT_FALSE(weak.lock()->navigationController());   // at once, not only after the slide
    settle();

    ASSERT_FALSE(weak.expired());
    pendingReply();
    EXPECT_TRUE(replied);
    settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(window->presentedViewControllers().empty());

    // Dropping the callback drops the last owner, so the screen goes at once. Its view follows
    // when events are processed, hence the wait.
    pendingReply = nullptr;
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(waitUntil([&] { return view.isNull(); }));
}

TEST_F(ScreenLayerTest, PoppedScreensAreReleasedOnlyAfterTheCompletionRan)
{
    std::weak_ptr<LoggingScreen> weakB, weakC;
    {
        auto b = screen("B");
        auto c = screen("C");
        weakB = b;
        weakC = c;
        nav->pushViewController(b, false);
        nav->pushViewController(c, false);
    }
    settle();
    log.clear();
    bool completed = false;
    nav->popToRootViewControllerAnimated(true, [&] {
        // Set before the assertions, because a failing ASSERT returns from the lambda early and
        // the flag must still show that it ran.
        completed = true;
        auto top = weakC.lock();
        ASSERT_TRUE(top);                // still alive here, the one on display
        ASSERT_FALSE(weakB.expired());   // and the one passed over
        EXPECT_EQ(top->appearance(), ViewController::Appearance::Disappeared);
        EXPECT_TRUE(log.contains("C.didDisappear(anim)"));   // the screen has closed
        EXPECT_FALSE(top->view()->isVisible());
    });
    settle();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(weakB.expired());
    EXPECT_TRUE(weakC.expired());
}

TEST_F(ScreenLayerTest, PushHooksRunBeforeEveryPushOnAnyStack)
{
    // One registration serves every stack, so it must be removed again or it would mark pushes in
    // later tests. The check for an empty stack spares a root screen, which is why the first one
    // stays unmarked.
    const int hook = NavigationController::addPushHook([](NavigationController &stack, ViewController &pushed) {
        if (!stack.viewControllers().empty())
            pushed.setHidesBottomBarWhenPushed(true);
    });
    auto first = screen("L");
    auto stack = std::make_shared<NavigationController>(first);
    auto second = screen("R");
    stack->pushViewController(second, false);
    auto b = screen("B");
    nav->pushViewController(b, false);
    // C is pushed after the removal and must stay unmarked, while B was pushed before it.
    NavigationController::removePushHook(hook);
    auto c = screen("C");
    nav->pushViewController(c, false);
    settle();

    EXPECT_FALSE(first->hidesBottomBarWhenPushed());
    EXPECT_TRUE(second->hidesBottomBarWhenPushed());
    EXPECT_TRUE(b->hidesBottomBarWhenPushed());
    EXPECT_FALSE(c->hidesBottomBarWhenPushed());
}

TEST_F(ScreenLayerTest, AScreenIsOnOneStackAtATime)
{
    auto b = screen("B");
    nav->pushViewController(b, false);
    // Each of these pushes must be ignored: B is already on this stack, then B belongs to another
    // stack, then the stack is pushed onto itself, and last there is no screen at all.
    nav->pushViewController(b, false);
    auto other = std::make_shared<NavigationController>();
    other->pushViewController(b, false);
    nav->pushViewController(nav, false);
    nav->pushViewController(nullptr, false);
    settle();
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a, b}));
    EXPECT_TRUE(other->viewControllers().empty());
    EXPECT_EQ(b->navigationController(), nav.get());
    EXPECT_EQ(b->parentViewController(), nav);
}

TEST_F(ScreenLayerTest, ABarItemTapRunsItsActionAndMayPopItsScreen)
{
    auto b = screen("B");
    int taps = 0;
    // The action captures a raw pointer because the screen owns the item that stores it. A shared
    // pointer would form a cycle and the screen would never be released.
    b->setLeftBarItem(BarButtonItem::withTitle(QStringLiteral("返回"), [&taps, screen = b.get()] {
        ++taps;
        screen->navigationController()->popViewControllerAnimated(true);
    }));
    nav->pushViewController(b, false);
    settle();
    QWidget *item = b->leftBarItem()->view();
    ASSERT_TRUE(item->isVisible());
    // The position is worked out beforehand, as the item may be gone after the first tap.
    const QPoint at = item->mapTo(window.get(), item->rect().center());
    // From here the stack is what keeps B alive, so the action pops the very screen that owns it
    // while it is still running.
    b.reset();
    clickAt(at);
    clickAt(at);   // a second tap on the same place finds the screen gone
    settle();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), a);
}
