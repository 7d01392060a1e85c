/*
 * Holds the selected and the pressed row of one table as index paths and passes changes on to the
 * cells that show them. Cells are looked up through the table at the moment of a change and not
 * stored, since a cell may serve another row later. Where the lookup finds no cell, just the
 * stored row changes.
 */
#include "platform/ui/TableSelection.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace vantro {

TableSelection::TableSelection(const TableView &table) : m_table(table)
{
}

std::optional<TableIndexPath> TableSelection::selected() const
{
    return m_selected;
}

bool TableSelection::isSelected(const TableIndexPath &indexPath) const
{
    // An empty optional equals no index path, so this is false while nothing is selected.
    return m_selected == indexPath;
}

void TableSelection::select(const TableIndexPath &indexPath, bool animated)
{
    // Choosing the same row again skips this, so its cell is not switched off and on.
    if (m_selected && *m_selected != indexPath) {
        if (TableViewCell *old = m_table.cellForRowAtIndexPath(*m_selected))
            old->setSelected(false, animated);
    }
    m_selected = indexPath;
    if (TableViewCell *cell = m_table.cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableSelection::deselect(const TableIndexPath &indexPath, bool animated)
{
    if (m_selected == indexPath)
        m_selected.reset();
    if (TableViewCell *cell = m_table.cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableSelection::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows && m_selected)
        deselect(*m_selected, false);
}

bool TableSelection::allowsSelection() const
{
    return m_allowsSelection;
}

void TableSelection::press(const std::optional<TableIndexPath> &indexPath)
{
    // Marks the new row alone; the former one loses its highlight in endPress, which must run
    // between two presses. nullopt, for a press beside the rows, marks nothing.
    m_pressed = indexPath;
    if (m_pressed) {
        if (TableViewCell *cell = m_table.cellForRowAtIndexPath(*m_pressed))
            cell->setHighlighted(true);
    }
}

void TableSelection::endPress()
{
    if (!m_pressed)
        return;
    if (TableViewCell *cell = m_table.cellForRowAtIndexPath(*m_pressed))
        cell->setHighlighted(false);
    m_pressed.reset();
}

void TableSelection::reset()
{
    m_selected.reset();
    m_pressed.reset();
}

} // namespace vantro
