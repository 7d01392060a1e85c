/*
 * Drives screens through a navigation stack and checks what their base does as they load, appear
 * and leave: the bar's style, the back button, the progress overlay and the keyboard. Most tests
 * push ProbeScreen objects above the first screen "A", settle the transition, and then read the
 * shared log or the flags each probe took at the end of its own steps. Settling matters, because
 * the last steps of a transition come only when it ends. A screen that needs extra views gets them
 * through onLoad, which has to be set before the push that loads it.
 */
#include "BaseScreenTest.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "ui/Button.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

using namespace vantro;
using namespace vantro::test;

namespace {

// Null both when the screen has no left item and when the item holds something other than a
// Button.
Button *backButtonOf(const ViewController &vc)
{
    const auto item = vc.leftBarItem();
    return item ? qobject_cast<Button *>(item->view()) : nullptr;
}

class OwnBackScreen : public ProbeScreen {
    VANTRO_VIEW_CONTROLLER(OwnBackScreen)
public:
    using ProbeScreen::ProbeScreen;
    int gobacks = 0;
    // Does not call the base, so a tap is counted and nothing is popped.
    void goback() override { ++gobacks; }
};

} // namespace

TEST_F(BaseScreenTest, AScreenLoadsWithTheBarStyleAndBackgroundOfTheBase)
{
    auto b = push("B");
    NavigationBar *bar = nav->navigationBar();
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(bar->titleColor(), QColor(255, 255, 255));
    EXPECT_EQ(bar->titleFont().pixelSize(), 18);
    EXPECT_FALSE(bar->titleFont().bold());
    EXPECT_EQ(bar->backgroundImage().toImage(), imageNamed("bg_gree").toImage());
    // Two null images compare equal, so the comparison above would also hold if the picture were
    // missing; this rules that out.
    EXPECT_FALSE(bar->backgroundImage().isNull());

    EXPECT_EQ(b->edgesForExtendedLayout(), Qt::Edges());
    // No edge extends beneath the bar, so the view starts at the bar's lower edge and is shorter
    // than the 667 by the bar's height.
    EXPECT_EQ(b->view()->geometry(), QRect(0, NavigationBar::kHeight, 375, 667 - NavigationBar::kHeight));
    EXPECT_EQ(ViewLayer::backgroundColor(b->view()), QColor(238, 237, 236));
    // Reads a painted pixel as well, since a stored background colour does not prove that the view
    // draws it.
    const QImage shown = b->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(238, 237, 236));
}

TEST_F(BaseScreenTest, TheFirstScreenGetsNoBackButtonAndLeavesTheBarAsItIs)
{
    EXPECT_FALSE(a->leftBarItem());
    a->setupGobackItem();   // one screen in the stack: nothing to go back to
    EXPECT_FALSE(a->leftBarItem());

    auto b = push("B");
    // Hidden while B is on top, so that A comes back to a hidden bar and would be caught showing
    // it.
    nav->setNavigationBarHidden(true, false);
    nav->popViewControllerAnimated(true);
    settle();
    // Proves that A's appearing step ran; otherwise the checks below would say nothing about it.
    EXPECT_TRUE(log.contains("A.willAppear(anim)"));
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(a->leftBarItem());
}

TEST_F(BaseScreenTest, AScreenAboveTheFirstShowsTheBarAgainWhenItAppears)
{
    nav->setNavigationBarHidden(true, false);
    auto b = push("B");
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->navigationBar()->isVisible());

    nav->setNavigationBarHidden(true, false);
    auto c = push("C");
    nav->popViewControllerAnimated(true);
    settle();
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "B appears again";
}

TEST_F(BaseScreenTest, EveryScreenAboveTheFirstGoesBackWithBtBackAnimated)
{
    auto b = push("B");
    auto c = push("C");
    const QPixmap image = imageNamed("bt_back");
    ASSERT_FALSE(image.isNull());
    // Topmost first: each round pops its screen, and the button of a covered screen could not be
    // clicked.
    for (const auto &vc : {c, b}) {
        SCOPED_TRACE(vc == c ? "C" : "B");
        Button *back = backButtonOf(*vc);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->objectName(), "bt_back");
        EXPECT_EQ(back->image(Button::State::Normal).toImage(), image.toImage());
        EXPECT_EQ(back->image(Button::State::Highlighted).toImage(), image.toImage());
        // The size is in points, not pixels: a picture 44 pixels wide with a device pixel ratio of
        // 2 needs a button 22 wide.
        EXPECT_EQ(back->size(), image.deviceIndependentSize().toSize());
        EXPECT_TRUE(back->title().isEmpty());
        EXPECT_EQ(vc->findChild<Button *>("bt_back"), back);
        ASSERT_TRUE(back->isVisible());

        clickOn(back);
        settle();
        EXPECT_EQ(nav->indexOf(vc.get()), -1);
    }
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(BaseScreenTest, TheBackButtonPopsWithAnAnimation)
{
    auto b = push("B");
    // Drops the entries that loading and pushing B wrote, leaving only those of the pop.
    log.clear();
    clickOn(backButtonOf(*b));
    settle();
    // Both "will" steps come before both "did" steps, with the leaving screen first in each pair.
    // The "(anim)" ending is what shows that the pop was animated.
    EXPECT_EQ(log, (QStringList{"B.willDisappear(anim)", "A.willAppear(anim)", "B.didDisappear(anim)",
                                "A.didAppear(anim)"}));
}

TEST_F(BaseScreenTest, AScreenThatReplacesGobackTakesTheBackTap)
{
    auto own = std::make_shared<OwnBackScreen>("O", log);
    nav->pushViewController(own, false);
    settle();
    clickOn(backButtonOf(*own));
    settle();
    EXPECT_EQ(own->gobacks, 1);
    EXPECT_EQ(nav->topViewController(), own);
}

TEST_F(BaseScreenTest, AScreenOnNoStackCountsAsTheFirst)
{
    auto alone = screen("X");
    // Called only to load the screen, so that the set-up done on loading runs without a stack.
    alone->view();
    EXPECT_FALSE(alone->leftBarItem());
    alone->setupGobackItem();
    EXPECT_FALSE(alone->leftBarItem());
    alone->goback();   // nothing to pop, nothing breaks
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(BaseScreenTest, TheProgressOverlayGoesOnceTheScreenThatShowedItHasDisappeared)
{
    struct Case {
        const char *what;
        std::function<void()> show;
        bool popB;   // else C is pushed over B
    } cases[] = {
        {"spinner, another screen pushed over", [] { ProgressOverlay::show(); }, false},
        {"spinner, the screen popped", [] { ProgressOverlay::show(); }, true},
        {"a transient message just before the pop", [] { ProgressOverlay::showError(QStringLiteral("请输入手机号")); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case that covers B leaves B and C on the stack, so each round starts again from A
        // alone.
        nav->popToRootViewControllerAnimated(false);
        settle();
        // Holding the screen here keeps its flags readable after the pop.
        auto b = push("B");
        c.show();
        // Without an overlay to begin with, the checks that it has gone would hold for nothing.
        ASSERT_TRUE(ProgressOverlay::isShowing());
        if (c.popB)
            nav->popViewControllerAnimated(true);
        else
            nav->pushViewController(screen("C"), true);
        settle();
        // The probe reads this after the base's own step, so the overlay has to outlive the whole
        // of viewWillDisappear and be gone by the end of viewDidDisappear.
        EXPECT_TRUE(b->overlayAfterWillDisappear) << "still there while the screen leaves";
        EXPECT_FALSE(b->overlayAfterDidDisappear);
        EXPECT_FALSE(ProgressOverlay::isShowing());
    }
}

TEST_F(BaseScreenTest, TheKeyboardClosesBeforeAScreenDisappears)
{
    // A widget gets the keyboard focus only in an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (bool pop : {false, true}) {
        SCOPED_TRACE(pop ? "popped" : "covered");
        nav->popToRootViewControllerAnimated(false);
        settle();
        // Made without push(), which would load the screen before onLoad could be set.
        auto b = screen("B");
        QLineEdit *field = nullptr;
        // Captures by reference: the push below runs it while b and field are in scope, and a copy
        // of b stored inside b would keep the screen alive for ever.
        b->onLoad = [&] {
            field = new QLineEdit(b->view());
            field->setGeometry(20, 20, 200, 40);
            field->show();
        };
        nav->pushViewController(b, false);
        settle();
        ASSERT_TRUE(field);
        field->setFocus();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        ASSERT_TRUE(KeyboardObserver::instance().isKeyboardShown());

        if (pop)
            nav->popViewControllerAnimated(true);
        else
            nav->pushViewController(screen("C"), true);
        settle();
        // Taken at the end of viewWillDisappear, so the focus has to be given up in that step and
        // not merely lost once the view is hidden.
        EXPECT_FALSE(b->focusAfterWillDisappear);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_FALSE(KeyboardObserver::instance().isKeyboardShown());
    }
}

TEST_F(BaseScreenTest, TheKeyboardStaysWithTheManagerUnlessAScreenAsksForIt)
{
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    auto plain = push("P");
    // The default: a screen that leaves addTableViewInputEvent alone changes neither setting.
    EXPECT_TRUE(keyboard.isManagerEnabled());
    EXPECT_TRUE(keyboard.isToolbarEnabled());

    auto b = screen("B");
    // Set before the push, so that it is in place when the screen loads and appears.
    b->addTableViewInputEvent = true;
    TableView *table = nullptr;
    QLineEdit *field = nullptr;
    b->onLoad = [&] {
        field = new QLineEdit(b->view());
        field->setGeometry(0, 0, 100, 30);
        addSubview(b->view(), new QLabel(QStringLiteral("x")));   // not a table: skipped
        // ProbeScreen runs onLoad after the base's viewDidLoad, so the base can find this table
        // only in a later step.
        table = new TableView(TableView::Style::Plain);
        addSubview(b->view(), table);
    };
    nav->pushViewController(b, true);
    settle();
    EXPECT_FALSE(keyboard.isManagerEnabled());
    EXPECT_FALSE(keyboard.isToolbarEnabled());

    // The keyboard has no height on this machine: the table fills the view.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    layoutIfNeeded(b->view());
    // onLoad gives the table no constraints or geometry, so its filling the view is the base's
    // doing.
    EXPECT_EQ(table->geometry(), b->view()->rect());

    nav->popViewControllerAnimated(true);
    settle();
    // The observer is shared by all screens, so a screen that switched these off has to hand them
    // back when it leaves.
    EXPECT_TRUE(keyboard.isManagerEnabled());
    EXPECT_TRUE(keyboard.isToolbarEnabled());
}
