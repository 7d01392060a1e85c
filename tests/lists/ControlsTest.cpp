/*
 * Drives the platform's controls as a user would, with simulated clicks, keys and drags, and
 * compares their state and signals with what is expected. Each test puts its control into the
 * fixture's shown window, which owns it as its parent and deletes it at the end.
 */
#include "lists/ListsTestKit.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "support/TestApp.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace vantro::test {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        window->show();
        // A failure here keeps the test body from running, so no test sends input to a window that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(ControlsTest, SegmentTapsChooseAndReportOnlyChanges)
{
    auto *segments = new SegmentedControl({QStringLiteral("推荐乘客"), QStringLiteral("推荐司机")}, window.get());
    segments->setGeometry(10, 12, 355, 30);
    segments->setTintColor(QColor(45, 193, 165));
    segments->show();
    QSignalSpy changed(segments, &SegmentedControl::valueChanged);
    EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControl::kNoSegment);

    // Done before the taps, so the spy's count starts from zero and what follows comes from the
    // mouse alone.
    segments->setSelectedSegmentIndex(0);
    EXPECT_EQ(changed.count(), 0) << "choosing by program reports nothing";

    // The reports are a running total over the taps, not a number for each: 1, still 1 after the
    // repeated tap, then 2.
    struct Case { int tapped; int selected; int reports; } cases[] = {
        {1, 1, 1},
        {1, 1, 1},      // the chosen one again: no change
        {0, 0, 2},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(segments, Qt::LeftButton, {}, segments->rectForSegment(c.tapped).center());
        EXPECT_EQ(segments->selectedSegmentIndex(), c.selected);
        EXPECT_EQ(changed.count(), c.reports);
    }
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    EXPECT_EQ(segments->titleForSegment(1), "推荐司机");
    EXPECT_EQ(segments->tintColor(), QColor(45, 193, 165));
}

TEST_F(ControlsTest, SwitchFlipsOnATapAndReportsOnlyTaps)
{
    auto *uiSwitch = new Switch(window.get());
    uiSwitch->show();
    QSignalSpy changed(uiSwitch, &Switch::valueChanged);

    // Switched on by program first, so the first tap has to turn it off and the second on again.
    uiSwitch->setOn(true);
    EXPECT_TRUE(uiSwitch->isOn());
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(uiSwitch, Qt::LeftButton);
    EXPECT_FALSE(uiSwitch->isOn());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.last().at(0).toBool());
    QTest::mouseClick(uiSwitch, Qt::LeftButton);
    EXPECT_TRUE(uiSwitch->isOn());
    EXPECT_TRUE(changed.last().at(0).toBool());
    EXPECT_EQ(uiSwitch->size(), QSize(51, 31));
}

TEST_F(ControlsTest, TextViewShowsItsPlaceholderWhileEmptyAndCanBeClear)
{
    // The red window is the view beneath: the same pixel must be white while the text view paints
    // its own background, and red once that is transparent.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::red);
    window->setPalette(palette);
    auto *tvInput = new TextView(window.get());
    tvInput->setGeometry(10, 10, 355, 150);
    tvInput->setPlaceholder(QStringLiteral("请输入"));
    tvInput->show();
    EXPECT_EQ(tvInput->placeholder(), "请输入");
    EXPECT_EQ(tvInput->grab().toImage().pixelColor(300, 120), QColor(Qt::white));

    // Clear, it lets the view beneath show through.
    tvInput->setBackgroundColor(Qt::transparent);
    EXPECT_FALSE(tvInput->viewport()->autoFillBackground());
    EXPECT_EQ(tvInput->grab().toImage().pixelColor(300, 120), QColor(Qt::red));

    tvInput->setFocus();
    QTest::keyClicks(tvInput, QStringLiteral("first"));
    // Return has to add a line break to the text, which text() gives back as a plain newline.
    QTest::keyClick(tvInput, Qt::Key_Return);
    QTest::keyClicks(tvInput, QStringLiteral("second"));
    EXPECT_EQ(tvInput->text(), "first\nsecond");
}

TEST_F(ControlsTest, FormScrollsAsFarAsItsViewsReachAndBringsAViewIntoSight)
{
    auto *form = new ScrollView(window.get());
    form->setGeometry(0, 0, 375, 300);
    form->show();
    auto *top = new QLabel(QStringLiteral("top"), form->contentView());
    top->setGeometry(10, 0, 100, 40);
    auto *field = new QLineEdit(form->contentView());
    field->setGeometry(10, 800, 300, 40);
    top->show();
    field->show();
    form->setContentOffset(0);

    // The lower field ends at 800 + 40 = 840. The view shows 300 of that, which leaves 540 to
    // scroll.
    EXPECT_EQ(form->contentSize().height(), 840);
    EXPECT_EQ(form->maximumContentOffset(), 540);

    form->scrollToView(field, false);
    EXPECT_EQ(form->contentOffset(), 540);
    // 800 - 540 = 260, and 260 plus the field's height of 40 is the view's lower edge at 300.
    EXPECT_EQ(field->mapTo(form, QPoint(0, 0)).y(), 260) << "the field shows at the bottom of the view";
    form->scrollToView(field, false);
    EXPECT_EQ(form->contentOffset(), 540) << "a view in sight stays where it is";
    form->scrollToView(top, false);
    EXPECT_EQ(form->contentOffset(), 0);

    // Pulling up by 200 pixels, from y 250 to 50, moves the content on by the same 200.
    drag(form, QPoint(200, 250), QPoint(200, 50));
    EXPECT_EQ(form->contentOffset(), 200);

    // A size set by hand replaces the measured 840, so the furthest offset becomes 1000 - 300 =
    // 700.
    form->setContentSize(QSize(375, 1000));
    EXPECT_EQ(form->maximumContentOffset(), 700);
    form->scrollToTop(false);
    EXPECT_EQ(form->contentOffset(), 0);
}

} // namespace
} // namespace vantro::test
