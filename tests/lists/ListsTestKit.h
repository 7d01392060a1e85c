/*
 * Drives widgets with synthetic mouse and wheel input and supplies table views with content.
 * TextRows is data source and delegate at once: a test fills its public fields, calls reloadData
 * on the table, and reads back what the table reported. Its cells are dequeued under the
 * identifier "CountingCell", so a cell class has to be registered under that name before the table
 * loads rows. RecordingWindow serves as the table's parent and counts the mouse events that the
 * table lets through.
 */
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace vantro::test {

// A finger's drag: press, a few moves, release, all on the same widget.
inline void drag(QWidget *widget, QPoint from, QPoint to, int steps = 6)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Counting from 1 makes the last move land on the target: 300 to 150 in six steps gives 275,
    // 250 and so on to 150, so the release adds no distance.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// Holds the finger down after the moves, for looking at the state before it lifts.
inline void dragWithoutRelease(QWidget *widget, QPoint from, QPoint to, int steps = 6)
{
    // The button is still down on return, so the caller can move further and has to send the
    // release itself.
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / steps);
}

// One wheel notch per step; positive notches turn the content toward its top.
inline void turnWheel(QWidget *widget, QPoint at, int notches)
{
    const int direction = notches > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(notches); ++i) {
        // 120 is Qt's angle delta for one notch. The pixel delta stays empty, so the receiver has
        // just the angle to go by.
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
}

// A cell that counts how often it was made and handed out again.
class CountingCell : public TableViewCell {
public:
    CountingCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent = nullptr)
        : TableViewCell(style, reuseIdentifier, parent)
    {
        ++made;
    }
    void prepareForReuse() override { ++reused; }

    // Static, so the counts run on from test to test within one process until a fixture sets them
    // back to 0.
    static inline int made = 0;
    static inline int reused = 0;
};

// Rows of text, in sections, with the heights and answers a test sets.
class TextRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::vector<QString>> sections;
    std::map<TableIndexPath, qreal> rowHeights;          // others automatic
    std::vector<qreal> headerHeights, footerHeights;     // per section; missing ones automatic
    std::set<TableIndexPath> editable;
    bool deleteRemovesRow = true;

    std::vector<TableIndexPath> selected;
    std::vector<TableIndexPath> deleted;
    int cellRequests = 0;

    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return int(sections.at(section).size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath) override
    {
        ++cellRequests;
        TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("CountingCell"));
        // Set on each request, because a cell handed out again may still carry the text of the row
        // it showed before.
        cell->textLabel()->setText(sections.at(indexPath.section).at(indexPath.row));
        return cell;
    }
    bool canEditRowAtIndexPath(TableView *, const TableIndexPath &indexPath) override
    {
        return editable.count(indexPath) > 0;
    }
    void commitEditingStyle(TableView *tableView, EditingStyle style, const TableIndexPath &indexPath) override
    {
        if (style != EditingStyle::Delete)
            return;
        // Recorded before the row goes, so the path is the one the row had: deleting b from a, b,
        // c records {0, 1}, which afterwards names c.
        deleted.push_back(indexPath);
        if (deleteRemovesRow) {
            auto &rows = sections.at(indexPath.section);
            rows.erase(rows.begin() + indexPath.row);
            // The rows behind the erased one move up by one, so the old paths would now mark other
            // rows as editable. The whole set is dropped, other sections included.
            editable.clear();
            tableView->reloadData();
        }
    }

    qreal heightForRowAtIndexPath(TableView *, const TableIndexPath &indexPath) override
    {
        const auto found = rowHeights.find(indexPath);
        return found == rowHeights.end() ? automaticDimension : found->second;
    }
    qreal heightForHeaderInSection(TableView *, int section) override
    {
        // A list shorter than the number of sections is fine: with {10.0}, section 0 gets 10 and
        // section 1 the automatic height.
        return section < int(headerHeights.size()) ? headerHeights[section] : automaticDimension;
    }
    qreal heightForFooterInSection(TableView *, int section) override
    {
        return section < int(footerHeights.size()) ? footerHeights[section] : automaticDimension;
    }
    void didSelectRowAtIndexPath(TableView *, const TableIndexPath &indexPath) override
    {
        selected.push_back(indexPath);
    }
};

inline std::vector<QString> numberedRows(int count, const QString &prefix = QStringLiteral("row "))
{
    std::vector<QString> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(prefix + QString::number(i));
    return rows;
}

// A window that records the mouse events that reach it from its children.
class RecordingWindow : public QWidget {
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        // Accepting ends the event's way up here, so it is not offered to a further parent.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++releases;
        event->accept();
    }
};

} // namespace vantro::test
