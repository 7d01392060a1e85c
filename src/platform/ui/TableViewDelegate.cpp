/*
 * Supplies the answers a table gets from a delegate that overrides nothing: automatic heights, no
 * header or footer view, no reaction to a tap and a fixed title for the delete button. None of the
 * bodies reads its arguments or keeps state.
 */
#include "platform/ui/TableViewDelegate.h"

namespace vantro {

qreal TableViewDelegate::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return automaticDimension;
}

qreal TableViewDelegate::heightForHeaderInSection(TableView *, int)
{
    return automaticDimension;
}

qreal TableViewDelegate::heightForFooterInSection(TableView *, int)
{
    return automaticDimension;
}

QWidget *TableViewDelegate::viewForHeaderInSection(TableView *, int)
{
    return nullptr;
}

QWidget *TableViewDelegate::viewForFooterInSection(TableView *, int)
{
    return nullptr;
}

void TableViewDelegate::didSelectRowAtIndexPath(TableView *, const TableIndexPath &)
{
}

QString TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return QStringLiteral("删除");
}

} // namespace vantro
