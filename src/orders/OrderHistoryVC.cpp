/*
 * Shows the driver's past bookings as table sections and fetches them from the service in pages.
 * viewDidLoad empties the list and sends the first request; after that the pull-down header and
 * the footer send theirs, all through loadMore, and pageAnswered turns a good reply into rows. A
 * request takes a new number from m_request, and its answer counts only while that number is the
 * newest, so a reload overrides a page still on its way. The begin and step fields and the length
 * of ds together decide whether the footer may ask for more.
 */
#include "orders/OrderHistoryVC.h"

#include "net/HttpUtil.h"
#include "orders/OMOrderHist.h"
#include "orders/OMOrderHistData.h"
#include "orders/OrderHistCell.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/ProgressOverlay.h"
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

    // These come before loadMore, which adds step to the start: the first request carries begin 0
    // and end 10.
    begin = 0;
    step = 10;
    ds.clear();
    loadMore(0);
}

void OrderHistoryVC::loadMore(int start)
{
    m_pending = start;
    // With request 3 still out, a pull-down makes m_request 4; answer 3, good or failed, then
    // fails the comparison in its handler and changes nothing.
    const quint64 request = ++m_request;
    HttpUtil::instance().startNormalAsyncAction<OMOrderHist>(
        AppSettings::current().ServerBaseURL + QStringLiteral("dri/getBkByUID.shtml"),
        {{QStringLiteral("begin"), QString::asprintf("%d", start)},
         {QStringLiteral("end"), QString::asprintf("%d", start + step)}},
        [screen = weakFromThis(), request, start](std::shared_ptr<OMOrderHist> reply) {
            // The screen may be closed while the request is out. The weak pointer then locks to
            // null and the answer is dropped.
            const auto self = screen.lock();
            if (self && request == self->m_request)
                self->pageAnswered(start, reply);
        },
        [screen = weakFromThis(), request](const QString &) {
            // Silent: the list stays as it was.
            const auto self = screen.lock();
            if (self && request == self->m_request)
                self->endRefreshing();
        },
        HttpRequestType::Post, true);
}

void OrderHistoryVC::pageAnswered(int start, const std::shared_ptr<OMOrderHist> &reply)
{
    // Comes before the success check, so a refusal also stops both spinners and sets m_pending
    // back to -1.
    endRefreshing();
    if (!reply || !reply->success)
        return;   // a refusal is silent too
    // The old rows go only when the new first page is in hand, so a failed reload leaves the list
    // as it was.
    if (start == 0)
        ds.clear();
    ds.append(reply->data);
    begin = start;
    tableView()->reloadData();
}

void OrderHistoryVC::endRefreshing()
{
    m_pending = -1;
    tableView()->refreshHeader()->endRefreshing();
    tableView()->loadMoreFooter()->endRefreshing();
}

// A pull-down takes the place of a load-more still out, whose page would mix with
// the first one.
void OrderHistoryVC::headerRefreshing()
{
    tableView()->loadMoreFooter()->endRefreshing();
    loadMore(0);
}

void OrderHistoryVC::footerRefreshing()
{
    if (m_pending == 0)
        return tableView()->loadMoreFooter()->endRefreshing();   // the first page is on its way
    // A short last page means there is nothing further. After the page from 10, begin is 10: 17
    // rows held are fewer than 20 and stop here, while 20 rows ask for the page from 20. If that
    // one comes back empty, begin is 20 and the next pull stops, as 20 is less than 30.
    if (ds.size() < begin + step) {
        tableView()->loadMoreFooter()->endRefreshing();
        ProgressOverlay::showError(QStringLiteral("没有更多信息"));
        return;
    }
    loadMore(int(ds.size()));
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
        auto *header = new RefreshHeader(m_tableView);
        auto *footer = new LoadMoreFooter(m_tableView);
        connect(header, &RefreshHeader::refreshingStarted, this, &OrderHistoryVC::headerRefreshing);
        connect(footer, &LoadMoreFooter::refreshingStarted, this, &OrderHistoryVC::footerRefreshing);
    }
    return m_tableView;
}

int OrderHistoryVC::numberOfSectionsInTableView(TableView *)
{
    // One section for each booking, so the section number is the index into ds and the header
    // height makes the gap between bookings.
    return int(ds.size());
}

int OrderHistoryVC::numberOfRowsInSection(TableView *, int)
{
    return 1;
}

TableViewCell *OrderHistoryVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // The cast relies on tableView() having registered OrderHistCell under this same id.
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
    // Next to nothing, so the gap between two bookings is in effect the header's 10.
    return 0.01;
}

void OrderHistoryVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
