/*
 * Lays out a scrolling table that asks its data source for cells as rows come into view.
 * reloadData lets go of the cells and has rebuildModel ask the data source and the delegate for
 * counts, heights and section views; layoutContent then places what m_geometry finds in view.
 * m_cells maps rows to cells, m_pool takes back the reusable ones, m_selection holds the chosen
 * and pressed rows, and m_deleteAction the swiped one. The press, tap and drag handlers work on
 * these helpers. Index paths refer to the model of the last reloadData, so a changed data source
 * needs a new one.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TableDeleteAction.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kSeparatorInset = 15;

} // namespace

// The ScrollView base is built first, so contentView() can be used in the list. m_selection merely
// stores the reference to the table, which is still being built at that point.
TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent)
    , m_style(style)
    , m_selection(*this)
    , m_sectionHeaderHeight(TableViewDelegate::automaticDimension)
    , m_sectionFooterHeight(TableViewDelegate::automaticDimension)
    , m_separatorColor(UiStyle::current().separator)
    , m_deleteAction(std::make_unique<TableDeleteAction>(this, contentView()))
{
    setBackgroundColor(style == Style::Plain ? QColor(Qt::white) : QColor(239, 239, 244));
    connect(m_deleteAction->button(), &QPushButton::clicked, this, &TableView::commitDelete);
}

TableView::~TableView() = default;

TableView::Style TableView::style() const
{
    return m_style;
}

// Stores the pointer and nothing more: counts and heights stay those of the last reloadData, while
// rows coming into view are already asked of the new source. Call reloadData afterwards to bring
// the two together.
void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
}

TableViewDataSource *TableView::dataSource() const
{
    return m_dataSource;
}

// Heights and section views are read from the delegate in reloadData, while taps and the delete
// title go to the new one at once.
void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
}

TableViewDelegate *TableView::delegate() const
{
    return m_delegate;
}

void TableView::registerClass(const QString &reuseIdentifier, CellFactory factory)
{
    m_pool.registerClass(reuseIdentifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &reuseIdentifier)
{
    return m_pool.dequeue(reuseIdentifier, contentView());
}

// Cells with an identifier go back to the pool; the others are hidden and let go, not deleted, so
// the data source can hand them out again.
void TableView::reloadData()
{
    if (m_inLayout) {
        m_reloadAgain = true;   // asked from inside cellForRowAtIndexPath: once this pass is over
        return;
    }
    // Closing looks the swiped cell up in m_cells to move it back, so it has to come before the
    // cells are dropped.
    hideDeleteConfirmation(false);
    // The loop below takes the marks off the cells, so it is enough to forget the rows here.
    m_selection.reset();
    for (auto &[indexPath, cell] : m_cells) {
        if (!cell)
            continue;
        if (TableCellPool::isReusable(cell)) {
            m_pool.release(cell);
        } else {
            cell->setHighlighted(false);
            cell->setSelected(false);
            cell->hide();
        }
    }
    m_cells.clear();
    // The new counts must be in place before the layout, or rows that no longer exist would be
    // asked for.
    rebuildModel();
    relayout();
}

int TableView::numberOfSections() const
{
    return m_geometry.numberOfSections();
}

int TableView::numberOfRowsInSection(int section) const
{
    return m_geometry.numberOfRowsInSection(section);
}

// The rectangle is empty for a missing row and also fails isValid() for a row of no height, so
// callers that test it treat both alike.
QRect TableView::rectForRowAtIndexPath(const TableIndexPath &indexPath) const
{
    return m_geometry.rectForRow(indexPath, sectionsTop(), width());
}

QRect TableView::rectForHeaderInSection(int section) const
{
    return m_geometry.rectForHeader(section, sectionsTop(), width());
}

QRect TableView::rectForFooterInSection(int section) const
{
    return m_geometry.rectForFooter(section, sectionsTop(), width());
}

std::optional<TableIndexPath> TableView::indexPathForRowAtPoint(const QPoint &pointInView) const
{
    if (pointInView.x() < 0 || pointInView.x() >= width())
        return std::nullopt;
    // The geometry counts from the first section: with a table header 100 high, a point at content
    // y 160 is looked up at 60.
    return m_geometry.indexPathAt(mapToContent(pointInView).y() - sectionsTop());
}

TableViewCell *TableView::cellForRowAtIndexPath(const TableIndexPath &indexPath) const
{
    const auto found = m_cells.find(indexPath);
    // isHidden() stays false when merely an ancestor is hidden, so placed cells are found before
    // the table itself is shown. A cell kept for a row out of view is hidden and counts as none.
    if (found == m_cells.end() || !found->second || found->second->isHidden())
        return nullptr;
    return found->second;
}

std::optional<TableIndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (const auto &[indexPath, held] : m_cells) {
        if (held == cell && !held->isHidden())
            return indexPath;
    }
    return std::nullopt;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const auto &[indexPath, cell] : m_cells) {
        if (cell && !cell->isHidden())
            cells.append(cell);
    }
    return cells;
}

std::vector<TableIndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<TableIndexPath> rows;
    for (const auto &[indexPath, cell] : m_cells) {
        if (cell && !cell->isHidden())
            rows.push_back(indexPath);
    }
    return rows;
}

// Gives nullptr for a section without a header as well as for one that does not exist.
QWidget *TableView::headerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    return m_sectionViews[section].header;
}

QWidget *TableView::footerViewForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return nullptr;
    return m_sectionViews[section].footer;
}

void TableView::scrollToRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    const QRect rect = rectForRowAtIndexPath(indexPath);
    if (rect.isValid())
        scrollRectToVisible(rect, animated);
}

void TableView::selectRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    // m_selection takes index paths unchecked, so missing rows and rows of no height are turned
    // away here. Choosing by program does not call the delegate's didSelectRowAtIndexPath; tapped
    // does that.
    if (!rectForRowAtIndexPath(indexPath).isValid())
        return;
    m_selection.select(indexPath, animated);
}

void TableView::deselectRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    m_selection.deselect(indexPath, animated);
}

std::optional<TableIndexPath> TableView::indexPathForSelectedRow() const
{
    return m_selection.selected();
}

void TableView::setAllowsSelection(bool allows)
{
    m_selection.setAllowsSelection(allows);
}

bool TableView::allowsSelection() const
{
    return m_selection.allowsSelection();
}

// rebuildModel reads this for rows without a height from the delegate, so a change shows after the
// next reloadData.
void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
}

qreal TableView::rowHeight() const
{
    return m_rowHeight;
}

// A negative height leaves the choice to defaultHeaderHeight's own figures. Like the row height,
// it counts from the next reloadData.
void TableView::setSectionHeaderHeight(qreal height)
{
    m_sectionHeaderHeight = height;
}

qreal TableView::sectionHeaderHeight() const
{
    return m_sectionHeaderHeight;
}

void TableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
}

qreal TableView::sectionFooterHeight() const
{
    return m_sectionFooterHeight;
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // placeCell hands the separators to the cells, so a layout pass is enough and no reload is
    // needed.
    relayout();
}

TableView::SeparatorStyle TableView::separatorStyle() const
{
    return m_separatorStyle;
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    relayout();
}

QColor TableView::separatorColor() const
{
    return m_separatorColor;
}

// The table takes charge of the view: its width follows the table, its height is left as the
// caller set it, and it is deleted once another view or nullptr replaces it.
void TableView::setTableHeaderView(QWidget *view)
{
    // Without this return, setting the same view again would delete the view that stays in use.
    if (m_tableHeader == view)
        return;
    if (m_tableHeader)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    if (view) {
        // Changing the parent hides a widget, so show() has to follow.
        view->setParent(contentView());
        view->show();
    }
    relayout();
}

QWidget *TableView::tableHeaderView() const
{
    return m_tableHeader;
}

void TableView::setTableFooterView(QWidget *view)
{
    // As with the header, the same view must not reach the deletion below.
    if (m_tableFooter == view)
        return;
    if (m_tableFooter)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    relayout();
}

QWidget *TableView::tableFooterView() const
{
    return m_tableFooter;
}

// Refuses rows that are missing, have no height or may not be edited. Otherwise the row is set
// first, a layout pass lays the button under its cell, and only then does the cell move aside.
void TableView::showDeleteConfirmationForRowAtIndexPath(const TableIndexPath &indexPath, bool animated)
{
    if (!m_dataSource || !rectForRowAtIndexPath(indexPath).isValid()
        || !m_dataSource->canEditRowAtIndexPath(this, indexPath))
        return;
    const std::optional<TableIndexPath> shown = m_deleteAction->row();
    // One row at a time carries the action, so another row's is closed at once. On the same row
    // the reveal is kept and the opening goes on from there.
    if (shown && *shown != indexPath)
        hideDeleteConfirmation(false);
    // Takes the press highlight off, since the press has turned into a delete action.
    pressEnded();
    m_deleteAction->setRow(indexPath);
    m_deleteAction->stopAnimation();
    layoutContent();    // places the button under the row
    if (animated && isVisible())
        m_deleteAction->animateTo(m_deleteAction->buttonWidth());
    else
        m_deleteAction->setReveal(m_deleteAction->buttonWidth());
}

void TableView::hideDeleteConfirmation(bool animated)
{
    if (!m_deleteAction->row())
        return;
    // The row stays set until the slide back has finished and close clears it, so taps and presses
    // still meet an open action until then. At a reveal of 0 there is nothing to slide.
    if (animated && isVisible() && m_deleteAction->reveal() > 0) {
        m_deleteAction->animateTo(0);
        return;
    }
    m_deleteAction->close();
}

std::optional<TableIndexPath> TableView::indexPathForDeleteConfirmation() const
{
    return m_deleteAction->row();
}

QPushButton *TableView::deleteConfirmationButton() const
{
    return m_deleteAction->button();
}

// With a table header of 100, sections of 600 and a footer of 50 this gives 750; a hidden header
// or footer takes no room.
int TableView::contentHeight() const
{
    const int footer = m_tableFooter && !m_tableFooter->isHidden() ? m_tableFooter->height() : 0;
    return sectionsTop() + m_geometry.height() + footer;
}

// Places the table header, footer and section views first, then takes cells from rows that left
// the view, and last gives cells to the rows in view and places them. Rows that keep their cell
// are not asked of the data source again.
void TableView::layoutContent()
{
    // Moving views or asking for cells can lead back here; a nested pass would change m_cells
    // under the loops below.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const int w = width();
    const int top = sectionsTop();
    if (m_tableHeader)
        m_tableHeader->setGeometry(0, 0, w, m_tableHeader->height());
    if (m_tableFooter)
        m_tableFooter->setGeometry(0, top + m_geometry.height(), w, m_tableFooter->height());
    for (int s = 0; s < numberOfSections(); ++s) {
        const SectionViews &views = m_sectionViews[s];
        if (views.header) {
            const QRect rect = m_geometry.rectForHeader(s, top, w);
            views.header->setGeometry(rect);
            // A header whose height rounds to 0 points is hidden, and comes back once it has a
            // height.
            views.header->setVisible(rect.height() > 0);
        }
        if (views.footer) {
            const QRect rect = m_geometry.rectForFooter(s, top, w);
            views.footer->setGeometry(rect);
            views.footer->setVisible(rect.height() > 0);
        }
    }

    // Sorted by section and row, as the binary searches below require.
    const std::vector<TableIndexPath> inView = rowsInView();

    // Rows that left the view give their cells back first, so the rows coming in can have them.
    const std::optional<TableIndexPath> swiped = m_deleteAction->row();
    // Closing must come while the row still has its cell, because setReveal looks the cell up to
    // put it back at x 0 before it goes to the pool.
    if (swiped && !std::binary_search(inView.begin(), inView.end(), *swiped))
        hideDeleteConfirmation(false);
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        TableViewCell *cell = it->second;
        // The cell was destroyed elsewhere. Without its entry, the loop below asks for a new one
        // if the row is in view.
        if (!cell) {
            it = m_cells.erase(it);
            continue;
        }
        if (std::binary_search(inView.begin(), inView.end(), it->first)) {
            ++it;
            continue;
        }
        if (TableCellPool::isReusable(cell)) {
            m_pool.release(cell);
            it = m_cells.erase(it);
        } else {
            cell->hide();   // kept for its row: the data source made it for that row alone
            ++it;
        }
    }
    for (const TableIndexPath &indexPath : inView) {
        const auto found = m_cells.find(indexPath);
        TableViewCell *cell = found != m_cells.end() ? found->second.data() : nullptr;
        if (!cell && m_dataSource) {
            cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
            if (!cell) {
                qWarning() << "TableView: no cell for row" << indexPath.row << "of section" << indexPath.section;
                // No entry is made, so the row stays blank and is asked for again in the next
                // pass.
                continue;
            }
            takeCell(cell, indexPath);
        }
        // Cells that stayed in view are placed again too, since their rectangle, reveal or
        // separators may have changed.
        if (cell)
            placeCell(cell, indexPath, w);
    }
    // Must be off before the reload below, which would otherwise just postpone itself again.
    m_inLayout = false;
    if (m_reloadAgain) {
        // Cleared first, so that a request made during the new pass is noted and not wiped out
        // afterwards.
        m_reloadAgain = false;
        reloadData();
    }
}

void TableView::pressStarted(const QPoint &pos)
{
    // While a delete action is open, a tap closes it and chooses nothing, so the press shows no
    // highlight either.
    if (m_deleteAction->row() || !m_selection.allowsSelection())
        return;
    m_selection.press(indexPathForRowAtPoint(pos));
}

void TableView::pressEnded()
{
    m_selection.endPress();
}

void TableView::verticalDragStarted()
{
    hideDeleteConfirmation(true);
}

bool TableView::tapped(const QPoint &pos)
{
    if (m_deleteAction->row()) {
        hideDeleteConfirmation(true);   // a tap beside the delete action only closes it
        return true;
    }
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(pos);
    if (!indexPath || !m_selection.allowsSelection())
        return false;
    // Chosen before the delegate is told, so the delegate already finds the row through
    // indexPathForSelectedRow.
    m_selection.select(*indexPath, false);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *indexPath);     // may reload or close the table
    return true;
}

// Returns whether the drag is taken, which needs a row that the data source lets be edited. A row
// whose action already shows is picked up at its present reveal; another one starts from 0.
bool TableView::horizontalDragStarted(const QPoint &pressPos)
{
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(pressPos);
    if (!indexPath || !m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, *indexPath))
        return false;
    pressEnded();
    const std::optional<TableIndexPath> shown = m_deleteAction->row();
    if (shown && *shown != *indexPath)
        hideDeleteConfirmation(false);
    // A slide still running would move the cell against the drag, and beginDrag needs a reveal
    // that has come to rest.
    m_deleteAction->stopAnimation();
    if (!m_deleteAction->row()) {
        m_deleteAction->startOnRow(*indexPath);
        // This pass lays the button under the cell, and it does so for the row set just before.
        layoutContent();
    }
    m_deleteAction->beginDrag();
    return true;
}

void TableView::horizontalDragMoved(int dx)
{
    m_deleteAction->dragBy(dx);
}

void TableView::horizontalDragEnded(int)
{
    m_deleteAction->endDrag();
}

void TableView::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<TableIndexPath> indexPath = indexPathForRowAtPoint(event->pos());
    if (!indexPath || !m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, *indexPath)) {
        // An ignored event goes on to the parent widget, which may have a menu of its own.
        event->ignore();
        return;
    }
    event->accept();
    showDeleteConfirmationForRowAtIndexPath(*indexPath, true);
}

// Asks for the sections afresh and then removes the former section views that were not handed
// back. Title labels are made anew on each call, so the old ones go, while a view the delegate
// returns again is found in `kept` and stays.
void TableView::rebuildModel()
{
    const std::vector<SectionViews> former = std::move(m_sectionViews);
    m_sectionViews.clear();
    m_geometry.clear();

    // Without a data source, or with a negative count, there are no sections, so the loop can use
    // m_dataSource unchecked.
    const int count = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    std::vector<QWidget *> kept;
    for (int s = 0; s < count; ++s) {
        const QString title = m_dataSource->titleForHeaderInSection(this, s);
        QWidget *header = m_delegate ? m_delegate->viewForHeaderInSection(this, s) : nullptr;
        QWidget *footer = m_delegate ? m_delegate->viewForFooterInSection(this, s) : nullptr;
        qreal headerHeight = m_delegate ? m_delegate->heightForHeaderInSection(this, s)
                                        : TableViewDelegate::automaticDimension;
        // A negative height means automatic, whereas a 0 from the delegate is kept as a height of
        // none.
        if (headerHeight < 0)
            headerHeight = defaultHeaderHeight(s, header || !title.isEmpty());
        qreal footerHeight = m_delegate ? m_delegate->heightForFooterInSection(this, s)
                                        : TableViewDelegate::automaticDimension;
        if (footerHeight < 0)
            footerHeight = defaultFooterHeight();
        // The delegate's view goes before the title; a label is made only where there is no such
        // view.
        if (!header && !title.isEmpty())
            header = makeTitleHeader(title);

        m_geometry.beginSection(headerHeight);
        const int rows = std::max(0, m_dataSource->numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            qreal rowHeight = m_delegate ? m_delegate->heightForRowAtIndexPath(this, TableIndexPath{s, r})
                                         : TableViewDelegate::automaticDimension;
            if (rowHeight < 0)
                rowHeight = m_rowHeight;
            m_geometry.addRow(rowHeight);
        }
        m_geometry.endSection(footerHeight);

        for (QWidget *view : {header, footer}) {
            if (!view)
                continue;
            if (view->parentWidget() != contentView())
                view->setParent(contentView());
            view->show();
            kept.push_back(view);
        }
        m_sectionViews.push_back(SectionViews{header, footer});
    }
    for (const SectionViews &views : former) {
        for (const QPointer<QWidget> &view : {views.header, views.footer}) {
            if (view && std::find(kept.begin(), kept.end(), view.data()) == kept.end()) {
                view->hide();
                // Deleting later lets a view whose own signal led to this reload finish its
                // handler first.
                view->deleteLater();
            }
        }
    }
}

int TableView::sectionsTop() const
{
    return m_tableHeader && !m_tableHeader->isHidden() ? m_tableHeader->height() : 0;
}

// A height set on the table wins, even for a section without a title. Otherwise Plain gives 22
// with a title and 0 without, and the other style 38 and 18.
qreal TableView::defaultHeaderHeight(int, bool titled) const
{
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    if (m_style == Style::Plain)
        return titled ? 22 : 0;
    return titled ? 38 : 18;
}

qreal TableView::defaultFooterHeight() const
{
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    return m_style == Style::Plain ? 0 : 18;
}

QWidget *TableView::makeTitleHeader(const QString &title) const
{
    auto *label = new QLabel(title, contentView());
    label->setFont(Fonts::pixels(14));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, UiStyle::current().secondaryText);
    if (m_style == Style::Plain) {
        palette.setColor(QPalette::Window, QColor(247, 247, 247));
        // The Window colour set above is painted only with this on; the label would otherwise let
        // the rows' background show through.
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setContentsMargins(kSeparatorInset, 0, kSeparatorInset, 0);
    } else {
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setContentsMargins(kSeparatorInset, 0, kSeparatorInset, 6);
    }
    label->setPalette(palette);
    return label;
}

// With a scroll offset of 150 and a table 400 high, this asks for the rows reaching into 150 up
// to, but not including, 550.
std::vector<TableIndexPath> TableView::rowsInView() const
{
    const int viewTop = contentOffset();
    return m_geometry.rowsBetween(sectionsTop(), viewTop, viewTop + height());
}

// A cell the data source gave for a row: a cell given for another row before leaves that
// row, and one that was waiting for reuse is no longer waiting.
void TableView::takeCell(TableViewCell *cell, const TableIndexPath &indexPath)
{
    // A cell left under two rows would be placed for both in turn, and one of them would stay
    // blank. It has one entry at most, so the search ends at the first match.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it->second == cell) {
            m_cells.erase(it);
            break;
        }
    }
    // Otherwise a later dequeue could hand the cell out while this row shows it.
    m_pool.remove(cell);
    if (cell->parentWidget() != contentView())
        cell->setParent(contentView());
    // The cell may come from another row, so its marks are set for this one.
    cell->setHighlighted(false);
    cell->setSelected(m_selection.isSelected(indexPath));
    m_cells[indexPath] = cell;
}

void TableView::placeCell(TableViewCell *cell, const TableIndexPath &indexPath, int width)
{
    const QRect rect = rectForRowAtIndexPath(indexPath);
    const bool swiped = m_deleteAction->row() == indexPath;
    // The swiped cell keeps its shift: a reveal of 30 puts it at x -30, so a layout pass during a
    // drag does not snap it back.
    cell->setGeometry(swiped ? -m_deleteAction->reveal() : 0, rect.y(), width, rect.height());
    const int rows = numberOfRowsInSection(indexPath.section);
    // In the style other than Plain, a section of three rows passes true and 15 for the first,
    // false and 15 for the second, and false and 0 for the last. A single row is first and last at
    // once and passes true and 0.
    if (m_separatorStyle == SeparatorStyle::None)
        cell->setSeparators(false, -1, m_separatorColor);
    else if (m_style == Style::Plain)
        cell->setSeparators(false, kSeparatorInset, m_separatorColor);
    else
        cell->setSeparators(indexPath.row == 0, indexPath.row == rows - 1 ? 0 : kSeparatorInset, m_separatorColor);
    cell->show();
    // Laying the button again in each pass keeps it level with its row when the row moves or
    // changes height.
    if (swiped) {
        m_deleteAction->placeUnder(cell, rect, width,
                                   m_delegate ? m_delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, indexPath)
                                              : QStringLiteral("删除"));
    }
}

void TableView::commitDelete()
{
    // Copied first because closing clears the action's row. The data source is told last, when the
    // cell is back in place, since it may well reload the table.
    const std::optional<TableIndexPath> indexPath = m_deleteAction->row();
    if (!indexPath)
        return;
    hideDeleteConfirmation(false);
    if (m_dataSource)
        m_dataSource->commitEditingStyle(this, TableViewDataSource::EditingStyle::Delete, *indexPath);
}

} // namespace vantro
