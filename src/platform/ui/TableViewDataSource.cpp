/*
 * Supplies the defaults a data source inherits: one section, an empty header title and no editable
 * rows, with a commit that does nothing.
 */
#include "platform/ui/TableViewDataSource.h"

namespace vantro {

int TableViewDataSource::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

QString TableViewDataSource::titleForHeaderInSection(TableView *, int)
{
    return {};
}

bool TableViewDataSource::canEditRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return false;
}

void TableViewDataSource::commitEditingStyle(TableView *, EditingStyle, const TableIndexPath &)
{
}

} // namespace vantro
