#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableCellPool.h"
#include "platform/ui/TableIndexPath.h"
#include "platform/ui/TableRowGeometry.h"
#include "platform/ui/TableSelection.h"
#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QContextMenuEvent;
class QPushButton;

namespace vantro {

class TableDeleteAction;
class TableViewDataSource;
class TableViewDelegate;

// A list of rows in sections, asked of its data source and delegate. Only the rows in
// view have cells; a cell with a reuse identifier that scrolls out of view goes back to
// the table and comes out of dequeueReusableCell() for another row. A tap on a row selects
// it and tells the delegate; a row that the data source lets be edited shows its delete
// action when swiped to the left (or on a right click).
class TableView : public ScrollView {
    Q_OBJECT

public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };

    using CellFactory = TableCellPool::CellFactory;

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const;

    void setDataSource(TableViewDataSource *dataSource);
    TableViewDataSource *dataSource() const;
    void setDelegate(TableViewDelegate *delegate);
    TableViewDelegate *delegate() const;

    // Cells for dequeueReusableCell(); the factory gets the identifier to give the cell.
    void registerClass(const QString &reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerClass(const QString &reuseIdentifier)
    {
        registerClass(reuseIdentifier, [](const QString &id) -> TableViewCell * {
            return new Cell(TableViewCell::CellStyle::Default, id);
        });
    }
    // A cell given back by the table, or a new one of the registered class; nullptr when
    // the identifier was never registered and no such cell is waiting.
    TableViewCell *dequeueReusableCell(const QString &reuseIdentifier);

    // Asks the data source and the delegate everything again; the selection is cleared.
    void reloadData();

    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;

    // Rectangles in content coordinates (mapFromContent() gives the view's).
    QRect rectForRowAtIndexPath(const TableIndexPath &indexPath) const;
    QRect rectForHeaderInSection(int section) const;
    QRect rectForFooterInSection(int section) const;
    std::optional<TableIndexPath> indexPathForRowAtPoint(const QPoint &pointInView) const;

    TableViewCell *cellForRowAtIndexPath(const TableIndexPath &indexPath) const;   // rows in view only
    std::optional<TableIndexPath> indexPathForCell(const TableViewCell *cell) const;
    QList<TableViewCell *> visibleCells() const;
    std::vector<TableIndexPath> indexPathsForVisibleRows() const;
    QWidget *headerViewForSection(int section) const;
    QWidget *footerViewForSection(int section) const;
    void scrollToRowAtIndexPath(const TableIndexPath &indexPath, bool animated = true);

    void selectRowAtIndexPath(const TableIndexPath &indexPath, bool animated = false);
    void deselectRowAtIndexPath(const TableIndexPath &indexPath, bool animated = true);
    std::optional<TableIndexPath> indexPathForSelectedRow() const;
    void setAllowsSelection(bool allows);
    bool allowsSelection() const;

    // Used where the delegate answers automaticDimension.
    void setRowHeight(qreal height);
    qreal rowHeight() const;
    void setSectionHeaderHeight(qreal height);
    qreal sectionHeaderHeight() const;
    void setSectionFooterHeight(qreal height);
    qreal sectionFooterHeight() const;

    void setSeparatorStyle(SeparatorStyle style);
    SeparatorStyle separatorStyle() const;
    void setSeparatorColor(const QColor &color);
    QColor separatorColor() const;

    // Views above the first and below the last section, at their own height; the table takes them.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const;
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const;

    // The delete action of a row, as a swipe or a right click shows it.
    void showDeleteConfirmationForRowAtIndexPath(const TableIndexPath &indexPath, bool animated = true);
    void hideDeleteConfirmation(bool animated = true);
    std::optional<TableIndexPath> indexPathForDeleteConfirmation() const;
    QPushButton *deleteConfirmationButton() const;

protected:
    int contentHeight() const override;
    void layoutContent() override;
    void pressStarted(const QPoint &pos) override;
    void pressEnded() override;
    void verticalDragStarted() override;
    bool tapped(const QPoint &pos) override;
    bool horizontalDragStarted(const QPoint &pressPos) override;
    void horizontalDragMoved(int dx) override;
    void horizontalDragEnded(int dx) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The views a section shows above and below its rows.
    struct SectionViews {
        QPointer<QWidget> header;
        QPointer<QWidget> footer;
    };

    void rebuildModel();
    int sectionsTop() const;
    qreal defaultHeaderHeight(int section, bool titled) const;
    qreal defaultFooterHeight() const;
    QWidget *makeTitleHeader(const QString &title) const;
    std::vector<TableIndexPath> rowsInView() const;
    void takeCell(TableViewCell *cell, const TableIndexPath &indexPath);
    void placeCell(TableViewCell *cell, const TableIndexPath &indexPath, int width);
    void commitDelete();

    Style m_style;
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    TableCellPool m_pool;
    std::map<TableIndexPath, QPointer<TableViewCell>> m_cells;   // rows in view; rows kept without reuse
    TableRowGeometry m_geometry;
    std::vector<SectionViews> m_sectionViews;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    TableSelection m_selection;
    qreal m_rowHeight = 44.0;
    qreal m_sectionHeaderHeight;
    qreal m_sectionFooterHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor;
    bool m_inLayout = false;
    bool m_reloadAgain = false;
    std::unique_ptr<TableDeleteAction> m_deleteAction;
};

} // namespace vantro
