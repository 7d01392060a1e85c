#pragma once

#include "platform/ui/TableIndexPath.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace vantro {

class TableView;

// How a table view's rows look and what a tap on them does. Heights are in points;
// automaticDimension takes the table's own value. A screen is the delegate of its tables
// and must stay alive as long as they do.
class TableViewDelegate {
public:
    static constexpr qreal automaticDimension = -1.0;

    virtual ~TableViewDelegate() = default;

    virtual qreal heightForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath);
    virtual qreal heightForHeaderInSection(TableView *tableView, int section);
    virtual qreal heightForFooterInSection(TableView *tableView, int section);
    // The table takes the views it is given; those not given again at the next reload are deleted.
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section);
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section);

    virtual void didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath);
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *tableView,
                                                                     const TableIndexPath &indexPath);
};

} // namespace vantro
