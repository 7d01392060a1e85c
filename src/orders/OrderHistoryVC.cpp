/*
 * Shows the driver's past bookings as a table and answers the table's questions from the rows the
 * pager holds. Loading and paging go through m_pager, while HistoryList sets up the screen, the
 * table and the cells. Each booking is a section of its own with a single row.
 */
#include "orders/OrderHistoryVC.h"

#include "orders/OMOrderHistData.h"
#include "orders/OrderHistCell.h"
#include "platform/ui/TableView.h"
#include "ui/HistoryList.h"

namespace vantro {

OrderHistoryVC::OrderHistoryVC() = default;

OrderHistoryVC::~OrderHistoryVC()
{
    // The table outlives nothing it asks: it must not call back while the screen goes.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void OrderHistoryVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    HistoryList::load(this, QStringLiteral("订单历史"));
}

void OrderHistoryVC::loadMore(int start)
{
    m_pager.loadMore(start);
}

TableView *OrderHistoryVC::tableView()
{
    if (!m_tableView)
        m_tableView = HistoryList::makeTable<OrderHistCell>(this, m_pager);
    return m_tableView;
}

int OrderHistoryVC::numberOfSectionsInTableView(TableView *)
{
    // One section per booking lets the header and footer heights act as gaps between rows.
    return int(ds.size());
}

int OrderHistoryVC::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *OrderHistoryVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // The section, not the row, is the index into ds; the row is 0 throughout.
    return HistoryList::cell<OrderHistCell>(tableView, ds, indexPath.section);
}

qreal OrderHistoryVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return OrderHistCell::cellHeight();
}

qreal OrderHistoryVC::heightForHeaderInSection(TableView *, int)
{
    return HistoryList::kHeaderHeight;
}

qreal OrderHistoryVC::heightForFooterInSection(TableView *, int)
{
    return HistoryList::kFooterHeight;
}

void OrderHistoryVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // A tap opens nothing, so the highlight is taken off again.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
