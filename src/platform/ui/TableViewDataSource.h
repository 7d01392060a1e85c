#pragma once

#include "platform/ui/TableIndexPath.h"

#include <QString>

namespace vantro {

class TableView;
class TableViewCell;

// What a table view asks about its rows. A screen is the data source of its tables and
// must stay alive as long as they do.
class TableViewDataSource {
public:
    enum class EditingStyle { None, Delete };

    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *tableView);
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // Usually a cell from tableView->dequeueReusableCell(); the table places it.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) = 0;
    // A plain title header, used where the delegate gives no header view.
    virtual QString titleForHeaderInSection(TableView *tableView, int section);

    // Rows that answer true offer the delete action (swipe left, or right click).
    virtual bool canEditRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath);
    // The driver tapped the delete action of the row.
    virtual void commitEditingStyle(TableView *tableView, EditingStyle style, const TableIndexPath &indexPath);
};

} // namespace vantro
