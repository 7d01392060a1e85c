#pragma once

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "ui/ListPager.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QList>
#include <QString>

namespace vantro {

// What the history screens (bookings, top-ups) share: one grouped table filling the
// screen on its background, a row of Cell in each section with 10 points above it, a
// pull-down and a load-more footer run by the screen's pager. The screen stays the
// table's data source and delegate and answers through these.
struct HistoryList {
    static constexpr qreal kHeaderHeight = 10;
    static constexpr qreal kFooterHeight = 0.01;

    // The screen's view when it loads: titled, the table in it, the first page asked.
    template <class Screen>
    static void load(Screen *screen, const QString &title)
    {
        screen->setTitle(title);
        ViewLayer::setBackgroundColor(screen->view(), Theme::background());
        screen->setEdgesForExtendedLayout(Qt::Edges());
        addSubview(screen->view(), screen->tableView());
        makeConstraints(screen->tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
        screen->begin = 0;
        screen->step = 10;
        screen->ds.clear();
        screen->loadMore(0);
    }

    // The table, for the screen to keep.
    template <class Cell, class Screen, class Reply>
    static TableView *makeTable(Screen *screen, ListPager<Reply> &pager)
    {
        auto *table = new TableView(TableView::Style::Grouped);
        table->setObjectName(QStringLiteral("tableView"));
        table->setBackgroundColor(Qt::transparent);
        table->setDataSource(screen);
        table->setDelegate(screen);
        table->registerClass<Cell>(Cell::reuseId());
        new RefreshHeader(table);
        new LoadMoreFooter(table);
        pager.attach(table, screen->weakFromThis());
        return table;
    }

    // The cell of a section, filled with its row when there is one.
    template <class Cell, class Row>
    static TableViewCell *cell(TableView *table, const QList<Row> &rows, int section)
    {
        auto *cell = static_cast<Cell *>(table->dequeueReusableCell(Cell::reuseId()));
        if (const auto &row = rows.at(section))
            cell->updateWith(*row);
        return cell;
    }
};

} // namespace vantro
