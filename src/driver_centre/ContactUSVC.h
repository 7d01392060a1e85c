#pragma once

#include "ui/BaseViewController.h"
// After the Qt headers: moc cannot read <compare> on its own.
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QLabel;

namespace vantro {

class ImageView;
class TableView;

// "联系我们": the service's telephone and QQ numbers, and a bar at the bottom that
// calls the telephone number.
class ContactUSVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ContactUSVC)
public:
    ContactUSVC();
    ~ContactUSVC() override;

    // Calls the service at once where a telephone is; nothing otherwise.
    void onClickCall();

    TableView *tableView();
    QWidget *vBottom();
    ImageView *ivCall();
    QLabel *lbCall();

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
    QWidget *m_vBottom = nullptr;
    ImageView *m_ivCall = nullptr;
    QLabel *m_lbCall = nullptr;
};

} // namespace vantro
