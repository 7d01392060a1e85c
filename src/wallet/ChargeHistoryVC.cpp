/*
 * Lists past top-ups as one section per record with a single row in it, so that each card gets its
 * own header and footer gap. The section number is therefore the index into ds, which is a
 * reference to the pager's own list: what the pager loads is what the table counts and shows.
 */
#include "wallet/ChargeHistoryVC.h"

#include "platform/ui/TableView.h"
#include "ui/HistoryList.h"
#include "session/UserAction.h"
#include "wallet/ChargeCell.h"

namespace vantro {

// The token field is passed as a function, not as a value taken while the screen is being
// constructed.
ChargeHistoryVC::ChargeHistoryVC() : m_pager(QStringLiteral("dri/getFeeList.shtml"), &UserAction::tokenField) {}

ChargeHistoryVC::~ChargeHistoryVC()
{
    // The table refers to this object as a bare pointer, so both roles are withdrawn before the
    // object goes.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ChargeHistoryVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    HistoryList::load(this, QStringLiteral("充值历史"));
}

void ChargeHistoryVC::loadMore(int start)
{
    m_pager.loadMore(start);
}

TableView *ChargeHistoryVC::tableView()
{
    if (!m_tableView)
        m_tableView = HistoryList::makeTable<ChargeCell>(this, m_pager);
    return m_tableView;
}

int ChargeHistoryVC::numberOfSectionsInTableView(TableView *)
{
    return int(ds.size());
}

int ChargeHistoryVC::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *ChargeHistoryVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // The section picks the record; the row is 0 throughout.
    return HistoryList::cell<ChargeCell>(tableView, ds, indexPath.section);
}

qreal ChargeHistoryVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return ChargeCell::cellHeight();
}

qreal ChargeHistoryVC::heightForHeaderInSection(TableView *, int)
{
    return HistoryList::kHeaderHeight;
}

qreal ChargeHistoryVC::heightForFooterInSection(TableView *, int)
{
    return HistoryList::kFooterHeight;
}

void ChargeHistoryVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
