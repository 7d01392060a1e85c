/*
 * Filters the label's paint events: text that fits is left to the label, while wider text is drawn
 * here in shortened form and the event is stopped. The filter object is a child of its label,
 * which both ends it with the label and marks the label as already handled.
 */
#include "ui/LabelElision.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace vantro {

LabelElision::LabelElision(QLabel *label) : QObject(label)
{
    label->installEventFilter(this);
}

void LabelElision::elideRight(QLabel *label)
{
    // A second call finds the child and adds no second filter.
    if (!label->findChild<LabelElision *>(QString(), Qt::FindDirectChildrenOnly))
        new LabelElision(label);   // owned by the label
}

bool LabelElision::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || watched != parent())
        return QObject::eventFilter(watched, event);
    auto *label = static_cast<QLabel *>(watched);
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const QString text = label->text();
    // In a room 100 wide, text of 100 still fits and text of 101 is cut.
    if (metrics.horizontalAdvance(text) <= room.width())
        return false;   // fits: the label paints itself
    QPainter painter(label);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(label->foregroundRole()));
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room.width());
    // Cut text starts at the left whatever the alignment, as a phone's label does.
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    painter.drawText(room, int(Qt::AlignLeft | (vertical ? vertical : Qt::AlignVCenter)), shown);
    // Stops the event, or the label would paint its full text as well.
    return true;
}

} // namespace vantro
