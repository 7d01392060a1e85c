/*
 * Keeps cells that left their rows and hands them out again before new ones are made. A cell goes
 * in through release, filed under its own reuse identifier, and comes out through dequeue or
 * remove. The waiting lists hold QPointers, so a cell destroyed meanwhile reads as null and
 * dequeue drops it.
 */
#include "platform/ui/TableCellPool.h"

#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace vantro {

void TableCellPool::registerClass(const QString &reuseIdentifier, CellFactory factory)
{
    m_factories[reuseIdentifier] = std::move(factory);
}

TableViewCell *TableCellPool::dequeue(const QString &reuseIdentifier, QWidget *parent)
{
    auto &waiting = m_waiting[reuseIdentifier];
    while (!waiting.empty()) {
        QPointer<TableViewCell> cell = waiting.back();
        waiting.pop_back();
        if (cell) {
            cell->prepareForReuse();
            return cell;
        }
    }
    const auto factory = m_factories.find(reuseIdentifier);
    if (factory == m_factories.end() || !factory->second)
        return nullptr;
    TableViewCell *cell = factory->second(reuseIdentifier);
    if (!cell)
        return nullptr;
    // release files a cell under the cell's own identifier, so one made without a name takes the
    // requested one; otherwise it could not be found here again.
    if (cell->m_reuseIdentifier.isEmpty())
        cell->m_reuseIdentifier = reuseIdentifier;
    cell->setParent(parent);
    cell->hide();
    return cell;
}

void TableCellPool::release(TableViewCell *cell)
{
    cell->setHighlighted(false);
    cell->setSelected(false);
    cell->hide();
    auto &waiting = m_waiting[cell->reuseIdentifier()];
    // A second release must not list the cell twice, or two rows could be given the same cell.
    if (std::find(waiting.begin(), waiting.end(), cell) == waiting.end())
        waiting.push_back(cell);
}

void TableCellPool::remove(const TableViewCell *cell)
{
    for (auto &[id, waiting] : m_waiting)
        waiting.erase(std::remove(waiting.begin(), waiting.end(), cell), waiting.end());
}

bool TableCellPool::isReusable(const TableViewCell *cell)
{
    return !cell->reuseIdentifier().isEmpty();
}

} // namespace vantro
