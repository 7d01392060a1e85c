#include "orders/OrderHistoryVC.h"

#include "orders/OMOrderHistData.h"
#include "orders/OrderHistCell.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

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
    setTitle(QStringLiteral("订单历史"));
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setEdgesForExtendedLayout(Qt::Edges());

    addSubview(view(), tableView());
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });

    begin = 0;
    step = 10;
    ds.clear();
    loadMore(0);
}

void OrderHistoryVC::loadMore(int start)
{
    m_pager.loadMore(start);
}

TableView *OrderHistoryVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->registerClass<OrderHistCell>(OrderHistCell::reuseId());
        new RefreshHeader(m_tableView);
        new LoadMoreFooter(m_tableView);
        m_pager.attach(m_tableView, weakFromThis());
    }
    return m_tableView;
}

int OrderHistoryVC::numberOfSectionsInTableView(TableView *)
{
    return int(ds.size());
}

int OrderHistoryVC::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *OrderHistoryVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    auto *cell = static_cast<OrderHistCell *>(tableView->dequeueReusableCell(OrderHistCell::reuseId()));
    if (const auto &booking = ds.at(indexPath.section))
        cell->updateWith(*booking);
    return cell;
}

qreal OrderHistoryVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return OrderHistCell::cellHeight();
}

qreal OrderHistoryVC::heightForHeaderInSection(TableView *, int)
{
    return 10;
}

qreal OrderHistoryVC::heightForFooterInSection(TableView *, int)
{
    return 0.01;
}

void OrderHistoryVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
