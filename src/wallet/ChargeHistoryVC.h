#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"
#include "ui/ListPager.h"
#include "wallet/OMChargeHist.h"

#include <QList>

#include <memory>

namespace vantro {

class TableView;

// The driver's paid top-ups, ten at a time, paged as the booking history is.
class ChargeHistoryVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ChargeHistoryVC)
public:
    ChargeHistoryVC();
    ~ChargeHistoryVC() override;

private:
    ListPager<OMChargeHist> m_pager;

public:
    int &begin = m_pager.begin;     // the start of the page last applied
    int &step = m_pager.step;       // the page size
    QList<std::shared_ptr<OMChargeHistData>> &ds = m_pager.ds;

    // Asks for the page of top-ups from start to start + step.
    void loadMore(int start);

    TableView *tableView();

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
