#pragma once

#include "platform/ui/TableIndexPath.h"

#include <QRect>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace vantro {

// Where a table's sections, headers, rows and footers lie, in whole points from the top of
// the first section. Heights come in as fractions (0.01 hides a header); each part starts
// on the whole point nearest to the running total, so the fractions add up across rows.
class TableRowGeometry {
public:
    void clear();

    // Built section by section: its header, each of its rows, then its footer.
    void beginSection(qreal headerHeight);
    void addRow(qreal height);     // a negative height counts as none
    void endSection(qreal footerHeight);

    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    int height() const;            // of all sections together

    // Rectangles of the given width, the first section starting at `top`; empty for a
    // part that does not exist.
    QRect rectForRow(const TableIndexPath &indexPath, int top, int width) const;
    QRect rectForHeader(int section, int top, int width) const;
    QRect rectForFooter(int section, int top, int width) const;

    // The row at y, counted from the first section's top.
    std::optional<TableIndexPath> indexPathAt(int y) const;
    // The rows of some height that reach into [viewTop, viewBottom), in order, the first
    // section starting at `top`.
    std::vector<TableIndexPath> rowsBetween(int top, int viewTop, int viewBottom) const;

private:
    struct Section {
        int top = 0;
        int headerHeight = 0;
        std::vector<int> rowTops;       // from the section's top
        std::vector<int> rowHeights;
        int footerHeight = 0;
        int height = 0;
    };

    bool hasSection(int section) const;

    std::vector<Section> m_sections;
    qreal m_y = 0;
};

} // namespace vantro
