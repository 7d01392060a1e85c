#pragma once

#include <compare>

namespace vantro {

// A row of a table view: its section and its row within that section.
struct TableIndexPath {
    int section = 0;
    int row = 0;

    friend auto operator<=>(const TableIndexPath &, const TableIndexPath &) = default;
};

} // namespace vantro
