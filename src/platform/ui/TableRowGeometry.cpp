/*
 * Turns fractional heights into whole-point positions and answers which row lies where. The list
 * is built by clear, then beginSection, addRow and endSection for one section after another;
 * addRow and endSection write to the last section, so beginSection must come before them. A
 * section's top counts from the first section and its row tops from the section itself, while the
 * `top` given to the queries shifts the result to where the caller puts the sections.
 */
#include "platform/ui/TableRowGeometry.h"

#include <algorithm>

namespace vantro {

void TableRowGeometry::clear()
{
    m_sections.clear();
    m_y = 0;
}

void TableRowGeometry::beginSection(qreal headerHeight)
{
    Section section;
    section.top = qRound(m_y);
    m_y += headerHeight;
    // From a total of 0, a header of 0.01 becomes 0 points high but still counts in m_y.
    section.headerHeight = qRound(m_y) - section.top;
    m_sections.push_back(std::move(section));
}

void TableRowGeometry::addRow(qreal height)
{
    Section &section = m_sections.back();
    const int rowTop = qRound(m_y);
    m_y += std::max<qreal>(0, height);
    section.rowTops.push_back(rowTop - section.top);
    // From a total of 0, two rows of 44.5 come out 45 and 44 high and end at 89; rounding each
    // height alone would end at 90.
    section.rowHeights.push_back(qRound(m_y) - rowTop);
}

void TableRowGeometry::endSection(qreal footerHeight)
{
    Section &section = m_sections.back();
    const int footerTop = qRound(m_y);
    m_y += footerHeight;
    section.footerHeight = qRound(m_y) - footerTop;
    section.height = qRound(m_y) - section.top;
}

int TableRowGeometry::numberOfSections() const
{
    return int(m_sections.size());
}

int TableRowGeometry::numberOfRowsInSection(int section) const
{
    if (!hasSection(section))
        return 0;
    return int(m_sections[section].rowHeights.size());
}

int TableRowGeometry::height() const
{
    if (m_sections.empty())
        return 0;
    const Section &last = m_sections.back();
    return last.top + last.height;
}

QRect TableRowGeometry::rectForRow(const TableIndexPath &indexPath, int top, int width) const
{
    // An unknown section has 0 rows, so this check covers the section too and keeps both lookups
    // below in range.
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return {};
    const Section &section = m_sections[indexPath.section];
    return QRect(0, top + section.top + section.rowTops[indexPath.row], width, section.rowHeights[indexPath.row]);
}

QRect TableRowGeometry::rectForHeader(int section, int top, int width) const
{
    if (!hasSection(section))
        return {};
    const Section &s = m_sections[section];
    return QRect(0, top + s.top, width, s.headerHeight);
}

QRect TableRowGeometry::rectForFooter(int section, int top, int width) const
{
    if (!hasSection(section))
        return {};
    const Section &s = m_sections[section];
    // The footer's own top is not stored, so it is measured back from the section's end.
    return QRect(0, top + s.top + s.height - s.footerHeight, width, s.footerHeight);
}

std::optional<TableIndexPath> TableRowGeometry::indexPathAt(int y) const
{
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[s];
        // Section tops rise, so a y above this one, such as a negative y, lies in no later section
        // either.
        if (y < section.top)
            break;
        if (y >= section.top + section.height)
            continue;
        const int local = y - section.top;
        for (size_t r = 0; r < section.rowTops.size(); ++r) {
            if (local >= section.rowTops[r] && local < section.rowTops[r] + section.rowHeights[r])
                return TableIndexPath{s, int(r)};
        }
        // The point is inside the section but on its header or footer, not on a row.
        return std::nullopt;
    }
    return std::nullopt;
}

// The result is sorted by section and then row, an order that TableView's binary searches rely on.
std::vector<TableIndexPath> TableRowGeometry::rowsBetween(int top, int viewTop, int viewBottom) const
{
    std::vector<TableIndexPath> rows;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &section = m_sections[s];
        const int sectionTop = top + section.top;
        if (sectionTop >= viewBottom)
            break;
        if (sectionTop + section.height <= viewTop)
            continue;
        for (size_t r = 0; r < section.rowTops.size(); ++r) {
            const int rowTop = sectionTop + section.rowTops[r];
            if (rowTop >= viewBottom)
                break;
            // Touching the edge is not enough: with viewTop at 100, a row from 56 to 100 is left
            // out.
            if (section.rowHeights[r] > 0 && rowTop + section.rowHeights[r] > viewTop)
                rows.push_back(TableIndexPath{s, int(r)});
        }
    }
    return rows;
}

bool TableRowGeometry::hasSection(int section) const
{
    return section >= 0 && section < numberOfSections();
}

} // namespace vantro
