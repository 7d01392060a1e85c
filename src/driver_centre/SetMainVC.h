#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/BaseViewController.h"

#include <QStringList>

namespace vantro {

class Button;
class TableView;

// The system settings: four rows opening screens of the driver centre, and the logout.
class SetMainVC : public BaseViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(SetMainVC)
public:
    SetMainVC();
    ~SetMainVC() override;

    const QStringList arrTitles{QStringLiteral("使用指南"), QStringLiteral("意见反馈"), QStringLiteral("我的消息"),
                                QStringLiteral("推荐用户")};

    void btnLogoutOnClicked();

    TableView *tableView();
    Button *btnLogout();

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
    Button *m_btnLogout = nullptr;
};

} // namespace vantro
