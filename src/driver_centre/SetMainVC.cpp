#include "driver_centre/SetMainVC.h"

#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/SetMessageCell.h"
#include "driver_centre/SetTextCell.h"
#include "driver_centre/ShareUserVC.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/ControlAction.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

namespace vantro {

SetMainVC::SetMainVC() = default;

SetMainVC::~SetMainVC()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void SetMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("系统设置"));
    addSubview(view(), tableView());
    addSubview(view(), btnLogout());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    makeConstraints(btnLogout(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.b().me(-10);
        m.h().me(40);
    });
    tableView()->reloadData();
}

void SetMainVC::btnLogoutOnClicked()
{
    // Unconfirmed, and also when nobody is logged in.
    const auto nav = navigationController();
    UserAction::logout();
    nav->popToRootViewControllerAnimated(true);
}

TableView *SetMainVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->registerClass<SetMessageCell>(SetMessageCell::reuseId());
        m_tableView->registerClass<SetTextCell>(SetTextCell::reuseId());
    }
    return m_tableView;
}

Button *SetMainVC::btnLogout()
{
    if (!m_btnLogout) {
        m_btnLogout = hu::hw_roundButtonWithTitle(QStringLiteral("退出登录"), Theme::white(), Theme::logoutRed());
        m_btnLogout->setObjectName(QStringLiteral("btnLogout"));
        ControlAction::addTarget(m_btnLogout, this, &SetMainVC::btnLogoutOnClicked);
    }
    return m_btnLogout;
}

int SetMainVC::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int SetMainVC::numberOfRowsInSection(TableView *, int)
{
    return int(arrTitles.size());
}

TableViewCell *SetMainVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    auto *cell = static_cast<SetTextCell *>(tableView->dequeueReusableCell(SetTextCell::reuseId()));
    cell->updateWith(arrTitles.value(indexPath.row));
    return cell;
}

qreal SetMainVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return SetTextCell::cellHeight();
}

qreal SetMainVC::heightForHeaderInSection(TableView *, int)
{
    return 28;
}

qreal SetMainVC::heightForFooterInSection(TableView *, int)
{
    return 0.01;
}

void SetMainVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    switch (indexPath.row) {
    case 0:
        return pushFromTop(std::make_shared<HelpMainVC>());   // the help centre, not the usage guide
    case 1:
        return pushFromTop(std::make_shared<FeedbackVC>());
    case 2:
        return pushFromTop(std::make_shared<MessageListVC>());
    case 3:
        return pushFromTop(std::make_shared<ShareUserVC>());
    default:
        return;
    }
}

} // namespace vantro
