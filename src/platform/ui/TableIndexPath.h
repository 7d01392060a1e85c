#pragma once

// Before <compare>: moc cannot read that header until a Qt header has set the
// library's configuration, and this one may come first in a screen's header.
#include <QtGlobal>

#include <compare>

namespace vantro {

// A row of a table view: its section and its row within that section.
struct TableIndexPath {
    int section = 0;
    int row = 0;

    friend auto operator<=>(const TableIndexPath &, const TableIndexPath &) = default;
};

} // namespace vantro
