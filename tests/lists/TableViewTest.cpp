/*
 * Tests the table view with real input: how it lays out sections, reuses cells, selects, scrolls,
 * deletes rows and reloads. The fixture puts a grouped table into a RecordingWindow and makes
 * TextRows its data source and delegate; two tests replace that with their own subclass. A test
 * changes the rows, calls reloadData, acts through mouse events or methods, and compares what the
 * table says with what the delegate and the window received. Row rectangles are in content
 * coordinates and clicks in view coordinates, so centreOf converts between them.
 */
#include "lists/ListsTestKit.h"

#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace vantro::test {
namespace {

class TableViewTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The counters are static and keep the values of earlier tests, so they go back to 0
        // before this table asks for its first cell.
        CountingCell::made = 0;
        CountingCell::reused = 0;
        window = std::make_unique<RecordingWindow>();
        window->resize(375, 667);
        table = new TableView(TableView::Style::Grouped, window.get());
        table->setGeometry(0, 0, 375, 400);
        // Has to come before the first load, because TextRows uses the dequeued cell without
        // checking it.
        table->registerClass<CountingCell>(QStringLiteral("CountingCell"));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // Deletes the table while the rows it points to still exist, and before the base class is
        // torn down.
        window.reset();
        PlatformTest::TearDown();
    }

    QPoint centreOf(const TableIndexPath &indexPath) const
    {
        // The conversion takes the scroll offset into account. The row must be in view, or the
        // point lies outside the table and a click misses it.
        return table->mapFromContent(table->rectForRowAtIndexPath(indexPath).center());
    }

    QString textOf(const TableIndexPath &indexPath) const
    {
        TableViewCell *cell = table->cellForRowAtIndexPath(indexPath);
        // A row out of view has no cell. The marker text makes a comparison fail with a readable
        // message where a null pointer would crash.
        return cell ? cell->textLabel()->text() : QStringLiteral("<no cell>");
    }

    TextRows rows;
    std::unique_ptr<RecordingWindow> window;
    TableView *table = nullptr;
};

TEST_F(TableViewTest, LaysOutSectionsRowsHeadersAndFootersByTheirHeights)
{
    rows.sections = {{"a", "b", "c"}, {"d", "e"}};
    rows.rowHeights = {{{0, 1}, 64.0}};
    rows.headerHeights = {10.0, 0.01};     // 0.01: no header to the eye
    rows.footerHeights = {5.0, 20.0};
    table->reloadData();

    // The tops add up from the heights, with 44 as the automatic one. Section 0: header 10, then
    // rows at 10, 54 and 118, ending at 162, then the footer of 5. Section 1: its header adds
    // nothing visible, so its rows start at 167 and 211 and end at 255; the footer of 20 makes
    // 275.
    struct Case { TableIndexPath row; int top; int height; QString text; } cases[] = {
        {{0, 0}, 10, 44, "a"},
        {{0, 1}, 54, 64, "b"},
        {{0, 2}, 118, 44, "c"},
        {{1, 0}, 167, 44, "d"},
        {{1, 1}, 211, 44, "e"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QRect rect = table->rectForRowAtIndexPath(c.row);
        EXPECT_EQ(rect.top(), c.top);
        EXPECT_EQ(rect.height(), c.height);
        EXPECT_EQ(textOf(c.row), c.text);
        ASSERT_NE(table->cellForRowAtIndexPath(c.row), nullptr);
        EXPECT_EQ(table->cellForRowAtIndexPath(c.row)->geometry().top(), c.top);
        // The way back from a point to a row, tried at the row's middle: for b that is 54 + 32 =
        // 86.
        EXPECT_EQ(table->indexPathForRowAtPoint(table->mapFromContent(QPoint(100, c.top + c.height / 2))), c.row);
    }
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    EXPECT_EQ(table->contentSize().height(), 275);
    EXPECT_EQ(table->indexPathForRowAtPoint(QPoint(100, 5)), std::nullopt) << "the header of section 0";
    // The last row of section 0 ends at 162 and its footer at 167, so 164 belongs to no row.
    EXPECT_EQ(table->indexPathForRowAtPoint(QPoint(100, 164)), std::nullopt) << "the footer of section 0";
}

TEST_F(TableViewTest, HandsCellsThatLeaveTheViewToTheRowsComingIn)
{
    rows.sections = {numberedRows(200)};
    table->reloadData();
    const int madeForFirstScreen = CountingCell::made;
    // With 44 points a row, a view of 400 points can touch eleven rows at most.
    EXPECT_LE(madeForFirstScreen, 11) << "only the rows in view get cells";
    EXPECT_EQ(textOf({0, 0}), "row 0");

    table->setContentOffset(table->maximumContentOffset());
    EXPECT_EQ(textOf({0, 199}), "row 199");
    // The first row left the view in the jump, so the table no longer has a cell for it.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    for (int step = 0; step < 20; ++step)
        drag(table, QPoint(200, 300), QPoint(200, 100));
    table->scrollToRowAtIndexPath({0, 42}, false);
    EXPECT_EQ(textOf({0, 42}), "row 42");

    // The two extra cells allow for rows that are partly in view at both edges. Without reuse, the
    // number would grow with the rows that have been shown.
    EXPECT_LE(CountingCell::made, madeForFirstScreen + 2);
    EXPECT_GT(CountingCell::reused, 0);
    for (TableViewCell *cell : table->visibleCells()) {
        const auto indexPath = table->indexPathForCell(cell);
        ASSERT_TRUE(indexPath);
        // Reads the text from the cell itself, which would show one that was handed on without
        // being filled for its new row.
        EXPECT_EQ(cell->textLabel()->text(), rows.sections[0][indexPath->row]);
    }
}

TEST_F(TableViewTest, KeepsCellsWithoutReuseIdentifierThatTheScreenHolds)
{
    // A settings screen makes its few rows once and hands the same cells over every time.
    class HeldRows : public TextRows {
    public:
        // A QPointer becomes null when its object is deleted, which is how the check further down
        // notices a lost cell.
        std::vector<QPointer<TableViewCell>> held;
        TableViewCell *cellForRowAtIndexPath(TableView *, const TableIndexPath &indexPath) override
        {
            ++cellRequests;
            return held.at(indexPath.row);
        }
    } heldRows;
    for (int i = 0; i < 12; ++i) {
        // The empty identifier marks a cell that is not for reuse, so the table must neither hand
        // it to another row nor delete it.
        auto *cell = new TableViewCell(TableViewCell::CellStyle::Default, QString(), window.get());
        cell->textLabel()->setText(QString::number(i));
        heldRows.held.emplace_back(cell);
    }
    heldRows.sections = {numberedRows(12)};
    table->setDataSource(&heldRows);
    table->setDelegate(&heldRows);
    table->reloadData();
    // Twelve rows of 44 points make 528, more than the view's 400, so going to the end and back
    // makes some cells leave the view and return.
    table->setContentOffset(table->maximumContentOffset());
    table->setContentOffset(0);
    table->reloadData();
    // deleteLater takes effect when this event is delivered. Sending the waiting ones now brings
    // out a wrongly scheduled deletion before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const auto &cell : heldRows.held)
        ASSERT_TRUE(cell) << "a cell the screen holds was deleted";
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), heldRows.held[3]);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->geometry().top(), table->rectForRowAtIndexPath({0, 3}).top());
}

TEST_F(TableViewTest, TapSelectsTheRowUnderTheFingerAndTellsTheDelegate)
{
    rows.sections = {{"a", "b"}, {"c", "d", "e"}};
    table->reloadData();

    const TableIndexPath taps[] = {{0, 1}, {1, 2}, {1, 0}};
    std::vector<TableIndexPath> expected;
    for (const TableIndexPath &tap : taps) {
        QTest::mouseClick(table, Qt::LeftButton, {}, centreOf(tap));
        expected.push_back(tap);
        // Compares the whole list, so a second report for one tap would fail as well as a missing
        // one.
        EXPECT_EQ(rows.selected, expected);
        EXPECT_EQ(table->indexPathForSelectedRow(), tap);
        EXPECT_TRUE(table->cellForRowAtIndexPath(tap)->isSelected());
    }
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected()) << "one row is selected at a time";

    table->deselectRowAtIndexPath({1, 0}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({1, 0})->isSelected());

    // A click on a label inside the cell reaches the table as well.
    QTest::mouseClick(table->cellForRowAtIndexPath({1, 1})->textLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rows.selected.back(), (TableIndexPath{1, 1}));

    table->setAllowsSelection(false);
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf({0, 0}));
    // Three taps on rows and the click on the label make four; the tap with selection switched off
    // adds none.
    EXPECT_EQ(rows.selected.size(), 4u);
}

TEST_F(TableViewTest, PressesGoOnToTheParentAndSoDoTapsThatSelectNothing)
{
    rows.sections = {{"a", "b"}};
    table->reloadData();

    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf({0, 0}));
    // The window gets the press even though the tap then selects a row. The release is withheld in
    // that case and passed on when the tap hits nothing.
    EXPECT_EQ(window->presses, 1);
    EXPECT_EQ(window->releases, 0) << "the table used the tap for the row";

    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(100, 380));    // below the rows
    EXPECT_EQ(window->presses, 2);
    EXPECT_EQ(window->releases, 1);
    EXPECT_EQ(rows.selected.size(), 1u);
}

TEST_F(TableViewTest, DragScrollsTheRowsAndSpringsBackAtTheEnds)
{
    rows.sections = {numberedRows(40)};
    table->reloadData();

    drag(table, QPoint(200, 300), QPoint(200, 150));
    EXPECT_EQ(table->contentOffset(), 150);
    EXPECT_TRUE(rows.selected.empty()) << "a drag selects nothing";
    // Like a tap that selects, a drag keeps its release from the window.
    EXPECT_EQ(window->releases, 0);

    // The table stands at 150 and the finger moves 280 down, which is more than there is to
    // scroll, so the offset turns negative.
    drag(table, QPoint(200, 100), QPoint(200, 380));
    EXPECT_LT(table->contentOffset(), 0) << "pulled past the top";
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == 0; }));

    table->setContentOffset(table->maximumContentOffset());
    drag(table, QPoint(200, 300), QPoint(200, 100));
    EXPECT_TRUE(waitUntil([&] { return table->contentOffset() == table->maximumContentOffset(); }));
    EXPECT_EQ(textOf({0, 39}), "row 39");
}

TEST_F(TableViewTest, EditableRowsOfferDeleteWhenSwipedOrRightClicked)
{
    rows.sections = {{"a", "b", "c"}};
    rows.editable = {{0, 1}};
    table->reloadData();

    // A swipe to the left. On a row that is not editable it must neither offer the button nor
    // scroll the table.
    drag(table, centreOf({0, 0}), centreOf({0, 0}) - QPoint(120, 0));
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt) << "row a cannot be edited";
    EXPECT_EQ(table->contentOffset(), 0);

    drag(table, centreOf({0, 1}), centreOf({0, 1}) - QPoint(120, 0));
    ASSERT_EQ(table->indexPathForDeleteConfirmation(), (TableIndexPath{0, 1}));
    // This pointer is used again after the button was hidden and offered a second time, so the
    // table has to keep the same button.
    QPushButton *button = table->deleteConfirmationButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "删除");
    EXPECT_TRUE(rows.selected.empty());

    // A tap beside it only takes it away.
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf({0, 2}));
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_TRUE(waitUntil([&] { return !table->indexPathForDeleteConfirmation(); }));
    EXPECT_FALSE(button->isVisible());

    // Sent directly, as a mouse click from QTest would not produce a context menu event. It needs
    // the position both in the table and on the screen.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centreOf({0, 1}), table->mapToGlobal(centreOf({0, 1})));
    QApplication::sendEvent(table, &rightClick);
    ASSERT_EQ(table->indexPathForDeleteConfirmation(), (TableIndexPath{0, 1}));
    // The row slides aside over time, so the wait lasts until its cell no longer covers the middle
    // of the button.
    ASSERT_TRUE(waitUntil([&] { return button->isVisible() && !table->cellForRowAtIndexPath({0, 1})->geometry().contains(button->geometry().center()); }))
        << "the row moves aside for the button";

    QTest::mouseClick(button, Qt::LeftButton);
    // The path is the one from before the removal. TextRows has erased the row and reloaded by
    // now, so {0, 1} in the table is c.
    EXPECT_EQ(rows.deleted, (std::vector<TableIndexPath>{{0, 1}}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(textOf({0, 1}), "c");
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
    // The cell now at this place must not keep the sideways shift of the row that was deleted.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->x(), 0);
}

TEST_F(TableViewTest, ReloadDataReplacesTheRowsAndClearsTheSelection)
{
    rows.sections = {{"a", "b", "c"}};
    table->reloadData();
    // Selects the third row, which no longer exists after the reload, so a selection kept by its
    // path would point to nothing.
    QTest::mouseClick(table, Qt::LeftButton, {}, centreOf({0, 2}));
    ASSERT_EQ(table->indexPathForSelectedRow(), (TableIndexPath{0, 2}));

    // The second section has no rows but still counts as a section.
    rows.sections = {{"x"}, {}};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(textOf({0, 0}), "x");
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(table->visibleCells().size(), 1);

    rows.sections = {};
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().isEmpty());
    EXPECT_EQ(table->contentSize().height(), 0);
}

TEST_F(TableViewTest, HeaderViewsNotGivenAgainAtAReloadAreDeleted)
{
    class HeaderRows : public TextRows {
    public:
        QPointer<QWidget> lastHeader;
        QWidget *viewForHeaderInSection(TableView *, int) override
        {
            // Made anew at each call and without a parent, so the table has to take it over and
            // delete it later.
            auto *header = new QLabel(QStringLiteral("header"));
            lastHeader = header;
            return header;
        }
    } headerRows;
    headerRows.sections = {{"a"}};
    headerRows.headerHeights = {40.0};
    table->setDataSource(&headerRows);
    table->setDelegate(&headerRows);
    table->reloadData();
    // A copy, because the reload below overwrites lastHeader with the new label.
    const QPointer<QWidget> first = headerRows.lastHeader;
    ASSERT_TRUE(first);
    EXPECT_EQ(table->headerViewForSection(0), first.data());
    EXPECT_EQ(first->geometry(), QRect(0, 0, 375, 40));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).top(), 40);

    table->reloadData();
    // Waits, since the old view may be deleted through the event loop and not inside reloadData.
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(table->headerViewForSection(0), headerRows.lastHeader.data());
}

} // namespace
} // namespace vantro::test
