#pragma once

#include "net/HttpRequestType.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace vantro {

// The paging of a history list: pages of `step` rows asked from `begin` to
// `begin + step` of one service path, a pull-down reloading the first page, the
// table's footer asking for the page after the rows held. One page request is out at
// a time: a pull-down takes the place of a load-more under way, whose reply is
// dropped; `begin` moves only when a page has arrived, so a failed load-more is asked
// again from the same row. Reply is a reply model with a list of rows `data`.
//
// The screen keeps one as a member, attaches its table when it makes it and calls
// loadMore(0) when its view loads; the pager's replies reach it only while the screen
// lives (the owner given to attach).
template <class Reply>
class ListPager {
public:
    using Row = typename decltype(Reply::data)::value_type;
    // The screen's own fields of a page request beside begin and end.
    using ExtraFields = std::function<QVariantMap()>;

    ListPager(QString path, ExtraFields extraFields = {})
        : m_path(std::move(path)), m_extraFields(std::move(extraFields))
    {
    }

    int begin = 0;      // the start of the page last applied
    int step = 10;      // the page size
    QList<Row> ds;      // held and shown, in the order received

    void attach(TableView *table, std::weak_ptr<const void> owner)
    {
        m_table = table;
        m_owner = std::move(owner);
        QObject::connect(table->refreshHeader(), &RefreshHeader::refreshingStarted, table,
                         [this] { headerRefreshing(); });
        QObject::connect(table->loadMoreFooter(), &LoadMoreFooter::refreshingStarted, table,
                         [this] { footerRefreshing(); });
    }

    // Asks for the page of rows from start to start + step.
    void loadMore(int start)
    {
        m_pending = start;
        const quint64 request = ++m_request;
        QVariantMap fields = m_extraFields ? m_extraFields() : QVariantMap();
        fields.insert(QStringLiteral("begin"), QString::asprintf("%d", start));
        fields.insert(QStringLiteral("end"), QString::asprintf("%d", start + step));
        HttpUtil::instance().startNormalAsyncAction<Reply>(
            AppSettings::current().ServerBaseURL + m_path, fields,
            [this, owner = m_owner, request, start](std::shared_ptr<Reply> reply) {
                const auto alive = owner.lock();
                if (alive && request == m_request)
                    pageAnswered(start, reply);
            },
            [this, owner = m_owner, request](const QString &) {
                // Silent: the list stays as it was.
                const auto alive = owner.lock();
                if (alive && request == m_request)
                    endRefreshing();
            },
            HttpRequestType::Post, true);
    }

private:
    void pageAnswered(int start, const std::shared_ptr<Reply> &reply)
    {
        endRefreshing();
        if (!reply || !reply->success)
            return;   // a refusal is silent too
        if (start == 0)
            ds.clear();
        ds.append(reply->data);
        begin = start;
        m_table->reloadData();
    }

    void endRefreshing()
    {
        m_pending = -1;
        m_table->refreshHeader()->endRefreshing();
        m_table->loadMoreFooter()->endRefreshing();
    }

    // A pull-down takes the place of a load-more still out, whose page would mix with
    // the first one.
    void headerRefreshing()
    {
        m_table->loadMoreFooter()->endRefreshing();
        loadMore(0);
    }

    void footerRefreshing()
    {
        if (m_pending == 0)
            return m_table->loadMoreFooter()->endRefreshing();   // the first page is on its way
        if (ds.size() < begin + step) {
            m_table->loadMoreFooter()->endRefreshing();
            ProgressOverlay::showError(QStringLiteral("没有更多信息"));
            return;
        }
        loadMore(int(ds.size()));
    }

    QString m_path;
    ExtraFields m_extraFields;
    TableView *m_table = nullptr;
    std::weak_ptr<const void> m_owner;
    int m_pending = -1;         // the start of the page request out, or -1
    quint64 m_request = 0;      // counts the page requests; a reply of an older one is dropped
};

} // namespace vantro
