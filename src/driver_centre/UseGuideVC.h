/*
 * Declares a screen that is its own table's data source and delegate, so the table's content,
 * heights and tap handling all live in one class.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"

namespace vantro {

class TableView;

// The usage guide: "服务条款" and "隐私政策"; a tap only acknowledges itself.
class UseGuideVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(UseGuideVC)
public:
    UseGuideVC();
    ~UseGuideVC() override;

    // Builds and wires the table on the first call and returns the same one afterwards;
    // viewDidLoad() relies on this when it calls it repeatedly.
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
    // Stays null until tableView() first runs, which the destructor checks for.
    TableView *m_tableView = nullptr;
};

} // namespace vantro
