/*
 * Slides a row's cell to the left to bare a delete button, keeping the row, the reveal and the
 * animation in step. Drags and animations both work through setReveal, which stores the reveal and
 * moves the cell if the row has one. A drag runs through beginDrag, dragBy and endDrag, and
 * endDrag leaves the rest of the way to animateTo.
 */
#include "platform/ui/TableDeleteAction.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QEasingCurve>
#include <QPushButton>
#include <QRect>
#include <QVariantAnimation>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kButtonMinWidth = 74;
const QColor kDeleteRed(255, 59, 48);

} // namespace

TableDeleteAction::TableDeleteAction(TableView *table, QWidget *content)
    : m_table(table)
    , m_button(new QPushButton(content))
    , m_animation(std::make_unique<QVariantAnimation>())
{
    m_button->setObjectName(QStringLiteral("btnDeleteRow"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFont(Fonts::pixels(15));
    m_button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; }")
                                .arg(kDeleteRed.name()));
    m_button->hide();
    m_animation->setDuration(200);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(m_animation.get(), &QVariantAnimation::valueChanged, m_animation.get(),
                     [this](const QVariant &value) { setReveal(value.toInt()); });
    // Stopping a slide halfway does not emit finished, so this runs when a slide has reached its
    // end; one that ended at 0 drops the row and hides the button.
    QObject::connect(m_animation.get(), &QVariantAnimation::finished, m_animation.get(), [this] {
        if (m_reveal == 0)
            close();
    });
}

// Defined here because the unique_ptr needs the complete QVariantAnimation, which the header only
// declares.
TableDeleteAction::~TableDeleteAction() = default;

QPushButton *TableDeleteAction::button() const
{
    return m_button;
}

std::optional<TableIndexPath> TableDeleteAction::row() const
{
    return m_row;
}

void TableDeleteAction::setRow(const TableIndexPath &indexPath)
{
    m_row = indexPath;
}

void TableDeleteAction::startOnRow(const TableIndexPath &indexPath)
{
    m_row = indexPath;
    m_reveal = 0;
}

int TableDeleteAction::reveal() const
{
    return m_reveal;
}

void TableDeleteAction::setReveal(int reveal)
{
    m_reveal = reveal;
    if (!m_row)
        return;
    if (TableViewCell *cell = m_table->cellForRowAtIndexPath(*m_row))
        cell->move(-reveal, cell->y());
}

void TableDeleteAction::animateTo(int reveal)
{
    m_animation->stop();
    // Without an animation there is no finished signal, so closing at 0 is done here.
    if (!m_table->isVisible()) {
        setReveal(reveal);
        if (reveal == 0)
            close();
        return;
    }
    m_animation->setStartValue(m_reveal);
    m_animation->setEndValue(reveal);
    m_animation->start();
}

void TableDeleteAction::stopAnimation()
{
    m_animation->stop();
}

int TableDeleteAction::buttonWidth() const
{
    // Before the first placeUnder the button has no text, and the default title is measured
    // instead.
    const QString title = m_button->text().isEmpty() ? QStringLiteral("删除") : m_button->text();
    return std::max(kButtonMinWidth, m_button->fontMetrics().horizontalAdvance(title) + 30);
}

void TableDeleteAction::beginDrag()
{
    m_dragStartReveal = m_reveal;
}

void TableDeleteAction::dragBy(int dx)
{
    // dx counts from the start of the drag and is negative to the left: from a reveal of 0, a dx
    // of -50 reveals 50. The clamp stops the cell at its own place and at the button's width.
    if (m_row)
        setReveal(std::clamp(m_dragStartReveal - dx, 0, buttonWidth()));
}

void TableDeleteAction::endDrag()
{
    if (!m_row)
        return;
    // With a button 74 wide, a reveal of 37 opens and one of 36 closes.
    animateTo(m_reveal * 2 >= buttonWidth() ? buttonWidth() : 0);
}

void TableDeleteAction::close()
{
    if (!m_row)
        return;
    m_animation->stop();
    // Needs m_row to find the cell, so the row is cleared after it.
    setReveal(0);
    m_row.reset();
    m_button->hide();
}

void TableDeleteAction::placeUnder(TableViewCell *cell, const QRect &rowRect, int width, const QString &title)
{
    const int buttonWidth = this->buttonWidth();   // of the title shown so far
    m_button->setText(title);
    m_button->setGeometry(width - buttonWidth, rowRect.y(), buttonWidth, rowRect.height());
    m_button->show();
    // Stacking works among siblings, so the cell and the button must share a parent.
    m_button->stackUnder(cell);
}

} // namespace vantro
