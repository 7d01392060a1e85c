#include "PickerPanelState.h"

#include "driver_centre/DriverSetView.h"
#include "home/HomeScreenTest.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QPushButton>

#include <functional>

namespace vantro::test {
namespace {

// The range and reservation-time panel over the launched home screen.
class TimeSetPanel : public HomeScreen {
protected:
    void SetUp() override
    {
        HomeScreen::SetUp();
        launch();
    }

public:
    // For the steps of a table's cases.
    using HomeScreen::tap;

    // A panel of its own over the home screen, shown, counting its dismissals.
    DriverSetView *showPanel()
    {
        auto *panel = new DriverSetView;   // the home view takes it
        addSubview(home->view(), panel);
        makeConstraints(panel, [](ConstraintMaker &m) { m.edges().equalToSuperview(); });
        panel->dismissBlock = [this] { ++dismissed; };
        layoutIfNeeded(home->view());
        layoutIfNeeded(panel);
        return panel;
    }

    void tapAt(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window(), at));
    }

    // A point of the clear background above the box.
    void tapBackground(DriverSetView *panel) { tapAt(panel->vClearBg(), QPoint(10, 10)); }

    static bool ringed(QLabel *label)
    {
        const ViewLayer *layer = ViewLayer::find(label);
        return layer && layer->borderWidth() > 0 && layer->borderColor() == QColor(Qt::white);
    }

    void openStart(DriverSetView *panel)
    {
        tap(panel->lbTimeStart());
        ASSERT_TRUE(waitUntil([&] { return pickerInPlace(panel->tfTimeFrom()); }));
    }

    void openEnd(DriverSetView *panel)
    {
        tap(panel->lbTimeEnd());
        ASSERT_TRUE(waitUntil([&] { return pickerInPlace(panel->tfTimeTo()); }));
    }

    // Turns a wheel by tapping one of its rows and waits until it rests there.
    void turn(PickerView *picker, int row, int column)
    {
        tapAt(picker, picker->rectForRow(row, column).center());
        ASSERT_TRUE(waitUntil([&] { return picker->selectedRowInComponent(column) == row; }));
    }

    void press(QPushButton *button, TextField *field)
    {
        tap(button);
        ASSERT_TRUE(waitUntil([&] { return pickerGone(field); }));
    }

    int dismissed = 0;
};

TEST_F(TimeSetPanel, TheDriversStepsOnThePanel)
{
    struct Case {
        const char *name;
        std::function<void(TimeSetPanel &, DriverSetView *)> steps;
        QString start, end;
        int ringedChoice;
        int dismissals;
    } cases[] = {
        {"a new panel", [](TimeSetPanel &, DriverSetView *) {}, "从现在时间", "到任意时间", 1, 0},
        {"自动 tapped twice",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.tap(p->rangeLabels().at(5));
             t.tap(p->rangeLabels().at(5));
         },
         "从现在时间", "到任意时间", 6, 0},
        {"3 tapped", [](TimeSetPanel &t, DriverSetView *p) { t.tap(p->rangeLabels().at(2)); }, "从现在时间", "到任意时间",
         3, 0},
        {"background while the start picker is open, then again",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openStart(p);
             t.tapBackground(p);
             ASSERT_TRUE(waitUntil([&] { return pickerGone(p->tfTimeFrom()); }));
             EXPECT_EQ(t.dismissed, 0);
             t.tapBackground(p);
         },
         "从现在时间", "到任意时间", 1, 1},
        {"the box's title and scale",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.tap(p->lbTitle());
             t.tap(p->ivLine());
             t.tap(p->ivGreenBg());
         },
         "从现在时间", "到任意时间", 1, 0},
        {"start turned to 22日 21时",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openStart(p);
             t.turn(p->pvFrom(), 2, 0);
             ASSERT_TRUE(waitUntil([&] { return p->lbTimeStart()->text() == "22日 18时"; }));
             t.turn(p->pvFrom(), 3, 1);
             ASSERT_TRUE(waitUntil([&] { return p->lbTimeStart()->text() == "22日 21时"; }));
         },
         "22日 21时", "到任意时间", 1, 0},
        {"start confirmed unturned",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openStart(p);
             t.press(p->toolbarFrom()->doneButton(), p->tfTimeFrom());
         },
         "从现在时间", "到任意时间", 1, 0},
        {"start cancelled unturned",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openStart(p);
             t.press(p->toolbarFrom()->cancelButton(), p->tfTimeFrom());
         },
         "20日 18时", "到任意时间", 1, 0},
        {"end confirmed unturned",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openEnd(p);
             t.press(p->toolbarTo()->doneButton(), p->tfTimeTo());
         },
         "从现在时间", "20日 18时", 1, 0},
        {"end cancelled unturned",
         [](TimeSetPanel &t, DriverSetView *p) {
             t.openEnd(p);
             t.press(p->toolbarTo()->cancelButton(), p->tfTimeTo());
         },
         "从现在时间", "20日 18时", 1, 0},
    };
    const int sent = service().requestCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dismissed = 0;
        DriverSetView *panel = showPanel();
        c.steps(*this, panel);
        layoutIfNeeded(panel);
        EXPECT_EQ(panel->lbTimeStart()->text(), c.start);
        EXPECT_EQ(panel->lbTimeEnd()->text(), c.end);
        EXPECT_EQ(panel->currIndex, c.ringedChoice);
        for (int i = 0; i < 6; ++i) {
            QLabel *choice = panel->rangeLabels().at(i);
            EXPECT_EQ(ringed(choice), i + 1 == c.ringedChoice) << choice->text().toStdString();
        }
        QLabel *chosen = panel->rangeLabels().at(c.ringedChoice - 1);
        EXPECT_EQ(panel->ivRedPoint()->geometry().center().x(), chosen->geometry().center().x());
        EXPECT_EQ(panel->ivRedPoint()->geometry().center().y(), panel->ivLine()->geometry().center().y());
        EXPECT_EQ(dismissed, c.dismissals);
        EXPECT_TRUE(panel->isVisible()) << "the panel never hides itself";
        delete panel;
    }
    EXPECT_EQ(service().requestCount(), sent);
    EXPECT_FALSE(UserAction::isLogin());

    DriverSetView *panel = showPanel();
    EXPECT_EQ(panel->rangeLabels().at(5)->font(), Theme::systemFont(12)) << "自动 is the smaller";
    EXPECT_EQ(panel->rangeLabels().at(0)->font(), Theme::systemFont(15));
    delete panel;
}

TEST_F(TimeSetPanel, TheHomeScreenHoldsItHiddenOverItsWholeViewAndItsBlockHidesItAgain)
{
    DriverSetView *panel = home->timeSetView();
    ASSERT_EQ(panel->parentWidget(), home->view());
    EXPECT_EQ(panel->objectName(), "timeSetView");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), home->view()->rect());
    // Above everything the home screen's view held when it was made.
    const QObjectList children = home->view()->children();
    EXPECT_GT(children.indexOf(panel), children.indexOf(home->ivRight()));

    logIn();
    home->isCenterOn = true;
    panel->show();   // for this test only: nothing of the program shows it
    ASSERT_TRUE(panel->dismissBlock);
    panel->dismissBlock();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(home->ivCenter()->isAnimating()) << "the duty buttons were brought up to date";
    EXPECT_TRUE(home->ivLeft()->isVisible());
}

} // namespace
} // namespace vantro::test
