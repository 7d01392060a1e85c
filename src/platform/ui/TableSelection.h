#pragma once

#include "platform/ui/TableIndexPath.h"

#include <optional>

namespace vantro {

class TableView;

// The selected row of a table and the row under a press, with the marks their cells
// show. Only rows in view have cells to mark; a row that comes into view later takes
// its selected state from here.
class TableSelection {
public:
    explicit TableSelection(const TableView &table);

    std::optional<TableIndexPath> selected() const;
    bool isSelected(const TableIndexPath &indexPath) const;
    // Moves the selection from the former row, if another, to this one.
    void select(const TableIndexPath &indexPath, bool animated);
    void deselect(const TableIndexPath &indexPath, bool animated);

    void setAllowsSelection(bool allows);
    bool allowsSelection() const;

    // A press highlights its row until it ends.
    void press(const std::optional<TableIndexPath> &indexPath);
    void endPress();

    // Forgets both rows without touching the cells (they are being handed back).
    void reset();

private:
    const TableView &m_table;
    std::optional<TableIndexPath> m_selected;
    std::optional<TableIndexPath> m_pressed;
    bool m_allowsSelection = true;
};

} // namespace vantro
