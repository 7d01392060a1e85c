#include "wallet/ChargeHistoryVC.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "wallet/ChargeCell.h"

namespace vantro {

namespace {

// The screen's own token field, there only with a session.
QVariantMap tokenField()
{
    QVariantMap fields;
    if (const auto user = UserAction::instance().userLoginInfo())
        fields.insert(QStringLiteral("token"), user->token);
    return fields;
}

} // namespace

ChargeHistoryVC::ChargeHistoryVC() : m_pager(QStringLiteral("dri/getFeeList.shtml"), tokenField) {}

ChargeHistoryVC::~ChargeHistoryVC()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ChargeHistoryVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("充值历史"));
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setEdgesForExtendedLayout(Qt::Edges());
    addSubview(view(), tableView());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    begin = 0;
    step = 10;
    ds.clear();
    loadMore(0);
}

void ChargeHistoryVC::loadMore(int start)
{
    m_pager.loadMore(start);
}

TableView *ChargeHistoryVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->registerClass<ChargeCell>(ChargeCell::reuseId());
        new RefreshHeader(m_tableView);
        new LoadMoreFooter(m_tableView);
        m_pager.attach(m_tableView, weakFromThis());
    }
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
    auto *cell = static_cast<ChargeCell *>(tableView->dequeueReusableCell(ChargeCell::reuseId()));
    if (const auto &topUp = ds.at(indexPath.section))
        cell->updateWith(*topUp);
    return cell;
}

qreal ChargeHistoryVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return ChargeCell::cellHeight();
}

qreal ChargeHistoryVC::heightForHeaderInSection(TableView *, int)
{
    return 10;
}

qreal ChargeHistoryVC::heightForFooterInSection(TableView *, int)
{
    return 0.01;
}

void ChargeHistoryVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
