#pragma once

#include "platform/ui/TableIndexPath.h"

#include <QString>

#include <memory>
#include <optional>

class QPushButton;
class QRect;
class QVariantAnimation;
class QWidget;

namespace vantro {

class TableView;
class TableViewCell;

// The delete action of one table row: a button under the row's cell, shown as the cell
// moves aside by the reveal (dragged, or animated to open or closed).
class TableDeleteAction {
public:
    // The button lies on `content`, the view that carries the table's cells.
    TableDeleteAction(TableView *table, QWidget *content);
    ~TableDeleteAction();

    TableDeleteAction(const TableDeleteAction &) = delete;
    TableDeleteAction &operator=(const TableDeleteAction &) = delete;

    QPushButton *button() const;

    // The row whose action shows, if any.
    std::optional<TableIndexPath> row() const;
    void setRow(const TableIndexPath &indexPath);      // keeps the reveal
    void startOnRow(const TableIndexPath &indexPath);  // from a reveal of 0, the cell not yet moved

    int reveal() const;
    void setReveal(int reveal);           // moves the row's cell aside by it
    void animateTo(int reveal);           // at once while the table is hidden; closes at 0
    void stopAnimation();
    int buttonWidth() const;              // the reveal that shows the whole button

    // A sideways drag moves the cell from where it was when the drag began.
    void beginDrag();
    void dragBy(int dx);
    void endDrag();                       // to open or closed, whichever is nearer

    // Ends the action at once: the cell back in place, the button hidden, no row.
    void close();

    // Lays the button under the row's cell, titled for the row.
    void placeUnder(TableViewCell *cell, const QRect &rowRect, int width, const QString &title);

private:
    TableView *m_table;
    QPushButton *m_button;
    std::unique_ptr<QVariantAnimation> m_animation;   // goes with this, and its connections too
    std::optional<TableIndexPath> m_row;
    int m_reveal = 0;
    int m_dragStartReveal = 0;
};

} // namespace vantro
