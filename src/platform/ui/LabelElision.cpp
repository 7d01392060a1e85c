#include "platform/ui/LabelElision.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace vantro {

void LabelElision::elideRight(QLabel *label)
{
    if (!label || label->findChild<LabelElision *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new LabelElision(label));
    label->update();
}

QString LabelElision::shownText(const QLabel *label)
{
    if (!label->findChild<LabelElision *>(QString(), Qt::FindDirectChildrenOnly) || label->wordWrap())
        return label->text();
    return QFontMetrics(label->font()).elidedText(label->text(), Qt::ElideRight, label->contentsRect().width());
}

bool LabelElision::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    auto *label = static_cast<QLabel *>(watched);
    const QString shown = shownText(label);
    if (shown == label->text())
        return false;
    QPainter painter(label);
    label->style()->drawItemText(&painter, label->contentsRect(),
                                 int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())),
                                 label->palette(), label->isEnabled(), shown, label->foregroundRole());
    return true;
}

} // namespace vantro
