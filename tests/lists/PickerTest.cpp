/*
 * Drives the picker widgets with real mouse, wheel and key events and checks which rows they
 * report. A fixture offers two columns of rows through one object that serves as data source and
 * delegate and records each choice it hears. The same wheels are tested bare, inside a sheet with
 * cancel and done buttons, and as the input panel of a line edit. The panel tests depend on
 * keyboard focus, so the fixture waits for an active window first.
 */
#include "lists/ListsTestKit.h"

#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/PickerSheet.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vantro::test {
namespace {

// Days and hours, as a reservation panel offers them.
class DayHourRows : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<QStringList> columns{{"20日", "21日", "22日"}, {"18时", "19时", "20时", "21时"}};
    std::vector<std::pair<int, int>> chosen;     // (row, component) as the delegate heard them

    int numberOfComponentsInPickerView(PickerView *) override { return int(columns.size()); }
    // at() throws for a component or row that does not exist, so a picker that asks outside the
    // rows fails the test.
    int numberOfRowsInComponent(PickerView *, int component) override { return int(columns.at(component).size()); }
    QString titleForRow(PickerView *, int row, int component) override { return columns.at(component).at(row); }
    void didSelectRow(PickerView *, int row, int component) override { chosen.emplace_back(row, component); }
};

class PickerTest : public ::testing::Test {
protected:
    // Creates the window and a screen inside it that ends at the window's bottom edge: 64 + 603 =
    // 667.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        screen = new QWidget(window.get());
        screen->setObjectName(QStringLiteral("SomeScreenVC"));
        screen->setGeometry(0, 64, 375, 603);    // below a navigation bar, down to the bottom
        window->show();
        // Qt gives keyboard focus to widgets of the active window, and the tests that begin and
        // end editing rely on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The picker reads its rows when it reloads, so the reload has to follow setDataSource(). With
    // a null parent the picker is meant to be handed to setInputView().
    PickerView *makePicker(QWidget *parent)
    {
        auto *picker = new PickerView(parent);
        picker->setDataSource(&rows);
        picker->setDelegate(&rows);
        picker->reloadAllComponents();
        return picker;
    }

    // rectForRow() answers in the picker's own coordinates, which mouseClick() expects. The click
    // may start an animation, so callers wait before they read the result.
    static void tapRow(PickerView *picker, int row, int component)
    {
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rectForRow(row, component).center());
    }

    // Waits until no wheel turns: a wheel that came to rest has told its delegate.
    static bool waitUntilAtRest(PickerView *picker)
    {
        // Looks at the animations below the picker, for turns that tell the delegate nothing and
        // so leave no other sign to wait for. Without any animation it returns true at once.
        return waitUntil([picker] {
            const auto turning = picker->findChildren<QVariantAnimation *>();
            return std::none_of(turning.begin(), turning.end(), [](const QVariantAnimation *animation) {
                return animation->state() == QAbstractAnimation::Running;
            });
        });
    }

    // Declared before the window and so destroyed after it: the pickers in the window keep a
    // pointer to these rows.
    DayHourRows rows;
    std::unique_ptr<QWidget> window;
    QWidget *screen = nullptr;
};

// The picker works from what it read at the last reload, not from the live data source. A reload
// keeps the chosen row where it can and moves it to the last row where it can't.
TEST_F(PickerTest, ShowsTheRowsReadAtTheLastReload)
{
    PickerView *picker = makePicker(screen);
    ASSERT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 4);
    EXPECT_EQ(picker->titleForRow(2, 0), "22日");
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);

    picker->selectRow(3, 1);
    rows.columns = {{"1", "2", "3", "4", "5", "自动"}, {"a", "b"}};
    EXPECT_EQ(picker->titleForRow(0, 0), "20日") << "nothing changes before the reload";
    picker->reloadAllComponents();
    EXPECT_EQ(picker->titleForRow(5, 0), "自动");
    // Row 3 was chosen, but the new column has two rows, so the choice becomes row 1.
    EXPECT_EQ(picker->selectedRowInComponent(1), 1) << "the chosen row stays within the rows there are";

    // One column without rows: its chosen row is -1, as it is for component 1, which no longer
    // exists.
    rows.columns = {{}};
    picker->reloadAllComponents();
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    // Neither selectRow() nor a reload that moves the choice counts as a choice by hand, so the
    // delegate hears of neither.
    EXPECT_TRUE(rows.chosen.empty());
}

// Tap, drag and mouse wheel must each end on a whole row and tell the delegate once. Pairs are
// (row, component), so (2, 1) is the third hour.
TEST_F(PickerTest, TurningAWheelByHandTellsTheDelegateWhereItRests)
{
    PickerView *picker = makePicker(screen);
    picker->setGeometry(0, 0, 375, PickerView::kDefaultHeight);

    tapRow(picker, 2, 1);
    ASSERT_TRUE(waitUntil([&] { return !rows.chosen.empty(); }));
    EXPECT_EQ(rows.chosen.back(), std::make_pair(2, 1));
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);

    const QPoint onDays = picker->rectForRow(0, 0).center();
    // Dragging up moves on to later rows: two row heights take the days from row 0 to row 2.
    drag(picker, onDays, onDays - QPoint(0, 2 * PickerView::kRowHeight));
    ASSERT_TRUE(waitUntil([&] { return rows.chosen.size() == 2; }));
    EXPECT_EQ(rows.chosen.back(), std::make_pair(2, 0));

    // A negative turn also goes to later rows, here one step from 2 to 3.
    turnWheel(picker, picker->rectForRow(2, 1).center(), -1);
    ASSERT_TRUE(waitUntil([&] { return rows.chosen.size() == 3; }));
    EXPECT_EQ(rows.chosen.back(), std::make_pair(3, 1));

    // Past the last row it rests on the last one; the delegate hears nothing new.
    turnWheel(picker, picker->rectForRow(3, 1).center(), -3);
    // No new entry in `chosen` is expected, so the test waits for the wheels to stop instead.
    ASSERT_TRUE(waitUntilAtRest(picker));
    EXPECT_EQ(picker->selectedRowInComponent(1), 3);
    EXPECT_EQ(rows.chosen.size(), 3u);

    picker->selectRow(0, 0, true);
    ASSERT_TRUE(waitUntilAtRest(picker));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(rows.chosen.size(), 3u) << "turning it by program is not the driver's choice";
}

// One sheet is presented twice, confirmed and then cancelled. Each button must raise its own
// signal once and not the other's.
TEST_F(PickerTest, SheetReportsTheConfirmedRowsAndNothingWhenCancelled)
{
    auto *sheet = new PickerSheet(screen);
    sheet->pickerView()->setDataSource(&rows);
    sheet->pickerView()->setDelegate(&rows);
    sheet->pickerView()->reloadAllComponents();
    QSignalSpy confirmed(sheet, &PickerSheet::confirmed);
    QSignalSpy cancelled(sheet, &PickerSheet::cancelled);
    EXPECT_EQ(sheet->toolbar()->cancelButton()->text(), "取消");
    EXPECT_EQ(sheet->toolbar()->doneButton()->text(), "确定");

    sheet->present(screen);
    // QRect::bottom() is the last row inside the rectangle, one less than the height: 602 for this
    // 603-pixel screen.
    ASSERT_TRUE(waitUntil([&] { return sheet->geometry().bottom() == screen->height() - 1; }))
        << "it rests on the bottom edge";
    EXPECT_EQ(sheet->width(), 375);
    EXPECT_EQ(sheet->height(), PickerToolbar::kHeight + PickerView::kDefaultHeight);

    tapRow(sheet->pickerView(), 1, 0);
    tapRow(sheet->pickerView(), 3, 1);
    // Both wheels must rest before the done button is pressed, because the signal carries the rows
    // chosen at that moment.
    ASSERT_TRUE(waitUntil([&] { return rows.chosen.size() == 2; }));
    QTest::mouseClick(sheet->toolbar()->doneButton(), Qt::LeftButton);
    ASSERT_EQ(confirmed.count(), 1);
    // One row per component, in component order: day 1, hour 3.
    EXPECT_EQ(confirmed.at(0).at(0).value<QList<int>>(), (QList<int>{1, 3}));
    // The sheet stays visible for a while after the click, so this waits; isPresented() after the
    // cancel below is false at once.
    EXPECT_TRUE(waitUntil([&] { return !sheet->isVisible(); }));

    sheet->present(screen, false);
    EXPECT_TRUE(sheet->isVisible());
    QTest::mouseClick(sheet->toolbar()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_FALSE(sheet->isPresented());
}

// A bar titled before it ever shows, as a panel makes its bars at once, shows its title
// between its two buttons across its whole height.
TEST_F(PickerTest, ABarTitledBeforeItShowsPutsItsTitleBetweenItsButtons)
{
    // The title is set while the bar has neither parent nor size, so the layout that counts has to
    // come from the later geometry or show.
    auto *toolbar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));
    toolbar->setTitle(QStringLiteral("从现在时间"));
    toolbar->setParent(screen);
    toolbar->setGeometry(0, 100, 375, PickerToolbar::kHeight);
    toolbar->show();

    const QRect title = toolbar->titleLabel()->geometry();
    EXPECT_TRUE(toolbar->titleLabel()->isVisible());
    // QRect::right() is the last pixel inside, hence the + 1: the title starts on the pixel after
    // the cancel button and ends just before the done button.
    EXPECT_EQ(title.left(), toolbar->cancelButton()->geometry().right() + 1);
    EXPECT_EQ(title.right() + 1, toolbar->doneButton()->geometry().left());
    EXPECT_EQ(title.top(), 0);
    EXPECT_EQ(title.height(), 44);
    EXPECT_EQ(title.center().x(), 375 / 2);
}

// Covers the whole round for a field that is never shown: the signal before the panel, the panel
// sliding up, taps that leave the focus alone, and both ways to end editing.
TEST_F(PickerTest, AHiddenFieldBringsItsPickerUpAndEndingEditingAnywhereTakesItDown)
{
    auto *tfInput = new QLineEdit(screen);
    tfInput->setGeometry(0, 0, 5, 5);
    tfInput->hide();
    PickerInputBinding *input = PickerInputBinding::of(tfInput);
    EXPECT_EQ(PickerInputBinding::of(tfInput), input) << "one binding per field";
    PickerView *pv = makePicker(nullptr);
    pv->setObjectName(QStringLiteral("pv"));
    pv->resize(375, PickerView::kDefaultHeight);
    auto *toolbar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));
    input->setInputView(pv);
    input->setInputAccessoryView(toolbar);

    // Starts as true, so the check below fails if the signal never came as well as if the panel
    // was already up.
    bool panelUpWhenAsked = true;
    QObject::connect(input, &PickerInputBinding::editingWillBegin, [&] {
        panelUpWhenAsked = input->panel()->isPresented();
        pv->selectRow(2, 0);     // a screen prepares its picker here
    });
    QSignalSpy ended(input, &PickerInputBinding::editingDidEnd);

    ASSERT_TRUE(input->becomeFirstResponder());
    EXPECT_FALSE(panelUpWhenAsked) << "the screen prepares the picker before it shows";
    EXPECT_TRUE(input->isFirstResponder());
    EXPECT_TRUE(pv->isVisible());
    EXPECT_EQ(screen->findChild<PickerView *>(QStringLiteral("pv")), pv) << "the picker stays part of the screen";
    ASSERT_TRUE(waitUntil([&] { return input->panel()->geometry().bottom() == screen->height() - 1; }));
    // The row chosen in the signal's handler survives the presentation.
    EXPECT_EQ(pv->selectedRowInComponent(0), 2);

    // Its bar's buttons do not take the focus, so the picker stays up while they are pressed.
    bool doneTapped = false;
    QObject::connect(toolbar, &PickerToolbar::doneClicked, [&] {
        doneTapped = true;
        EXPECT_TRUE(input->isFirstResponder());
        // Moving the focus to the screen is enough to end editing: no call to the binding is made
        // here.
        screen->setFocus();      // the screen ends editing
    });
    tapRow(pv, 1, 1);
    EXPECT_TRUE(input->isFirstResponder());
    QTest::mouseClick(toolbar->doneButton(), Qt::LeftButton);
    EXPECT_TRUE(doneTapped);
    EXPECT_FALSE(input->isFirstResponder());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(waitUntil([&] { return !input->panel()->isVisible(); }));

    // The same binding works a second time, and resigning by call ends editing just as a loss of
    // focus does.
    ASSERT_TRUE(input->becomeFirstResponder());
    ASSERT_TRUE(input->resignFirstResponder());
    EXPECT_EQ(ended.count(), 2);
    EXPECT_FALSE(input->panel()->isPresented());
}

// A visible field keeps the keyboard focus itself while its picker is up, so key presses do reach
// it and must be swallowed there.
TEST_F(PickerTest, AVisibleFieldWithAPickerOpensItWhenFocusedAndTakesNoTyping)
{
    auto *tfArea = new QLineEdit(screen);
    tfArea->setGeometry(10, 100, 355, 37);
    tfArea->show();
    auto *other = new QLineEdit(screen);
    other->setGeometry(10, 150, 355, 37);
    other->show();
    PickerInputBinding *input = PickerInputBinding::of(tfArea);
    input->setInputView(makePicker(nullptr));
    QSignalSpy began(input, &PickerInputBinding::editingWillBegin);

    QTest::mouseClick(tfArea, Qt::LeftButton);
    ASSERT_TRUE(tfArea->hasFocus());
    EXPECT_EQ(began.count(), 1);
    EXPECT_TRUE(input->panel()->isPresented());
    QTest::keyClicks(tfArea, QStringLiteral("abc"));
    EXPECT_EQ(tfArea->text(), QString());

    // Editing ends within this call: the next two checks do not wait.
    other->setFocus();
    EXPECT_FALSE(input->isFirstResponder());
    EXPECT_FALSE(input->panel()->isPresented());
    QTest::keyClicks(other, QStringLiteral("abc"));
    EXPECT_EQ(other->text(), "abc") << "fields without a picker type as usual";
}

// The field is hidden, so the panel holds the focus instead. Deleting the view above the field
// must destroy that panel and leave no widget focused.
TEST_F(PickerTest, AViewDeletedWhileItsPickerIsUpTakesThePickerAlong)
{
    auto *panel = new QWidget(screen);   // a view that hosts its own hidden fields
    panel->setGeometry(screen->rect());
    panel->show();
    auto *tfTime = new QLineEdit(panel);
    tfTime->hide();
    PickerInputBinding *input = PickerInputBinding::of(tfTime);
    input->setInputView(makePicker(nullptr));
    ASSERT_TRUE(input->becomeFirstResponder());
    // A QPointer turns null when its widget is destroyed, so it can be read after the deletion.
    QPointer<PickerInputPanel> shown = input->panel();
    ASSERT_TRUE(shown && shown->hasFocus());

    delete panel;   // with the focus on the picker's panel
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
} // namespace vantro::test
