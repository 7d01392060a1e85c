#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace vantro {

class TableViewCell;

// A table's cells waiting for another row, by reuse identifier, and the factories that
// make new ones of a registered class.
class TableCellPool {
public:
    using CellFactory = std::function<TableViewCell *(const QString &reuseIdentifier)>;

    void registerClass(const QString &reuseIdentifier, CellFactory factory);

    // A waiting cell made ready for reuse, or a new hidden one on `parent`; nullptr when
    // the identifier was never registered and no such cell is waiting.
    TableViewCell *dequeue(const QString &reuseIdentifier, QWidget *parent);

    // Takes back a cell that left its row: plain and hidden until it is handed out again.
    void release(TableViewCell *cell);
    // A cell that a row holds again is no longer waiting.
    void remove(const TableViewCell *cell);

    // Cells without an identifier belong to their row alone.
    static bool isReusable(const TableViewCell *cell);

private:
    std::map<QString, CellFactory> m_factories;
    std::map<QString, std::vector<QPointer<TableViewCell>>> m_waiting;
};

} // namespace vantro
