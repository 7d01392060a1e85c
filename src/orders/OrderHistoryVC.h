#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "orders/OMOrderHist.h"
#include "ui/BaseViewController.h"
#include "ui/ListPager.h"

#include <QList>

#include <memory>

namespace vantro {

class TableView;

// The driver's past bookings, ten at a time: a pull-down reloads the first page, the
// footer asks for the page after the rows held. One page request is out at a time.
class OrderHistoryVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(OrderHistoryVC)
public:
    OrderHistoryVC();
    ~OrderHistoryVC() override;

private:
    ListPager<OMOrderHist> m_pager{QStringLiteral("dri/getBkByUID.shtml")};

public:
    int &begin = m_pager.begin;     // the start of the page last applied
    int &step = m_pager.step;       // the page size
    QList<std::shared_ptr<OMOrderHistData>> &ds = m_pager.ds;   // held and shown, in the order received

    // Asks for the page of rows from start to start + step.
    void loadMore(int start);

    TableView *tableView();   // made on first use, then kept

    // The table's questions.
    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;
    qreal heightForHeaderInSection(TableView *tableView, int section) override;
    qreal heightForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    TableView *m_tableView = nullptr;
};

} // namespace vantro
