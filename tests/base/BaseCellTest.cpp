/*
 * Checks what BaseCell and three subclasses answer at class level, then puts a table of such cells
 * and a scrolling form on a real screen and presses both. TableScreen is its own table's data
 * source and delegate. Loading it builds the views and their constraints and then reloads the
 * table, so a test has to push the screen and lay it out before it asks for a row. An event filter
 * on the screen's view counts presses, which lets one click be checked both as a row selection and
 * as a press that reached the view around it.
 */
#include "BaseScreenTest.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseCell.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>

#include <memory>
#include <optional>

namespace vantro::test {

// Adds only the macro and the constructors, so the height of 40 expected of it is the one BaseCell
// gives.
class PlainCell : public BaseCell {
    VANTRO_CELL(PlainCell)
public:
    using BaseCell::BaseCell;
};

class TallCell : public BaseCell {
    VANTRO_CELL(TallCell)
public:
    using BaseCell::BaseCell;
    // A static function hides the base's and does not override it: 64 is the answer only where the
    // call names TallCell, not through a BaseCell pointer.
    static qreal cellHeight() { return 64.0; }
};

// Keeps the identifier of the class it derives from, as a row kept apart from the
// table's reuse.
class KinCell : public PlainCell {
public:
    using PlainCell::PlainCell;
    // Without this, KinCell::createCell() would resolve to the inherited function and make a
    // PlainCell. The class has no VANTRO_CELL line of its own, so reuseId() still answers
    // "PlainCell".
    static KinCell *createCell() { return BaseCell::create<KinCell>(); }
};

} // namespace vantro::test

using namespace vantro;
using namespace vantro::test;

TEST(BaseCellClass, AnswersItsClassNameTheHeightAndAPlainCell)
{
    struct Case {
        QString reuseId;
        qreal cellHeight;
        // The cells are created without a parent, so the case has to own them.
        std::unique_ptr<BaseCell> cell;
        QString expectedId;
        qreal expectedHeight;
    };
    Case cases[] = {
        {BaseCell::reuseId(), BaseCell::cellHeight(), std::unique_ptr<BaseCell>(BaseCell::createCell()), "BaseCell", 40},
        {PlainCell::reuseId(), PlainCell::cellHeight(), std::unique_ptr<BaseCell>(PlainCell::createCell()), "PlainCell", 40},
        {TallCell::reuseId(), TallCell::cellHeight(), std::unique_ptr<BaseCell>(TallCell::createCell()), "TallCell", 64},
        {KinCell::reuseId(), KinCell::cellHeight(), std::unique_ptr<BaseCell>(KinCell::createCell()), "PlainCell", 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectedId.toStdString());
        EXPECT_EQ(c.reuseId, c.expectedId);
        EXPECT_EQ(c.cellHeight, c.expectedHeight);
        ASSERT_TRUE(c.cell);
        EXPECT_TRUE(c.cell->reuseIdentifier().isEmpty());
        EXPECT_EQ(c.cell->cellStyle(), TableViewCell::CellStyle::Default);
        EXPECT_EQ(c.cell->parentWidget(), nullptr);
    }
    // The indexes follow the order of the cases above. KinCell shares its identifier with
    // PlainCell, so only the dynamic type tells which class was really made.
    EXPECT_TRUE(dynamic_cast<TallCell *>(cases[2].cell.get()));
    EXPECT_TRUE(dynamic_cast<KinCell *>(cases[3].cell.get()));
}

TEST(BaseCellClass, UpdateUIGivesTheContentViewRoomWithoutLimit)
{
    std::unique_ptr<PlainCell> cell(PlainCell::createCell());
    cell->updateUI();
    EXPECT_EQ(cell->contentView()->geometry(), QRect(0, 0, 9999, 9999));
}

namespace {

// A screen with a table of PlainCell rows, each 40 high, that notes each selection.
class TableScreen : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    VANTRO_VIEW_CONTROLLER(TableScreen)
public:
    TableView *table = nullptr;
    ScrollView *form = nullptr;
    // Empty until a row is tapped, so that no selection at all can be told from a selection of row
    // 0.
    std::optional<TableIndexPath> selected;

    int numberOfRowsInSection(TableView *, int) override { return 5; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override
    {
        // The cast relies on viewDidLoad having registered PlainCell under this identifier before
        // the table asks for rows.
        auto *cell = static_cast<PlainCell *>(tableView->dequeueReusableCell(PlainCell::reuseId()));
        // Set on every request, because a reused cell may still carry the text of another row.
        cell->textLabel()->setText(QStringLiteral("第%1行").arg(indexPath.row));
        return cell;
    }
    qreal heightForRowAtIndexPath(TableView *, const TableIndexPath &) override { return PlainCell::cellHeight(); }
    void didSelectRowAtIndexPath(TableView *, const TableIndexPath &indexPath) override { selected = indexPath; }

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        table = new TableView(TableView::Style::Plain);
        table->registerClass<PlainCell>(PlainCell::reuseId());
        table->setDataSource(this);
        table->setDelegate(this);
        addSubview(view(), table);
        makeConstraints(table, [](ConstraintMaker &m) {
            m.l().equalToSuperview();
            m.r().equalToSuperview();
            m.t().equalToSuperview();
            m.h().me(300);
        });
        form = new ScrollView;
        // The label sits inside the form's content view, so a press on it has to get past the
        // scroll view before the screen's view can see it.
        auto *label = new QLabel(QStringLiteral("说明"), form->contentView());
        label->setGeometry(10, 10, 100, 30);
        addSubview(view(), form);
        makeConstraints(form, [this](ConstraintMaker &m) {
            m.l().equalToSuperview();
            m.r().equalToSuperview();
            // The table takes the top 300 and the form whatever is left beneath it.
            m.t().e(bottomOf(table));
            m.b().equalToSuperview();
        });
        table->reloadData();
    }
};

// Counts the presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // False lets the event go on to the widget; true would swallow the press that is being
        // counted.
        return false;
    }
};

} // namespace

TEST_F(BaseScreenTest, APressInAListOrAFormAlsoReachesTheScreenAndTheListStillTakesTheTap)
{
    auto screen = std::make_shared<TableScreen>();
    nav->pushViewController(screen, false);
    settle();
    layoutIfNeeded(screen->view());
    PressCounter counter;
    screen->view()->installEventFilter(&counter);

    // At 40 a row, row 2 spans 80 to 120 of the table's 300, so it is in sight once the layout has
    // run.
    TableViewCell *row = screen->table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->reuseIdentifier(), "PlainCell");
    EXPECT_TRUE(dynamic_cast<PlainCell *>(row));
    EXPECT_EQ(row->height(), 40);
    clickOn(row->textLabel());
    EXPECT_EQ(counter.presses, 1) << "the screen's view saw the press in the list";
    ASSERT_TRUE(screen->selected);
    EXPECT_EQ(screen->selected->row, 2);

    QLabel *text = screen->form->contentView()->findChild<QLabel *>();
    clickOn(text);
    // The count runs on from the press in the list, so one more press makes 2.
    EXPECT_EQ(counter.presses, 2) << "and the press in the form";
}
