#include "platform/ui/LabelElision.h"

#include "platform/ui/IntrinsicSize.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace vantro {

namespace {

// A frame rounded to whole points may be up to one point lower than the lines it was
// measured for: they still fit.
constexpr qreal kRounding = 1.0;

// The lines of a wrapping label as they break at its width, as many as its line limit
// and its height allow, the last one cut with "…" when text remains.
QString wrappedShownText(const QLabel *label)
{
    const QString text = label->text();
    const QRect rect = label->contentsRect();
    const int limit = IntrinsicSize::numberOfLines(label);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);   // as the natural height is measured
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    qreal bottom = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        bottom += line.height();
        const bool room = (limit <= 0 || starts.size() < limit) && (starts.isEmpty() || bottom <= rect.height() + kRounding);
        if (!room) {
            more = true;
            break;
        }
        starts.append(line.textStart());
    }
    layout.endLayout();
    if (!more)
        return text;

    QStringList lines;
    for (int i = 0; i + 1 < starts.size(); ++i)
        lines.append(text.mid(starts[i], starts[i + 1] - starts[i]).trimmed());
    QString rest = text.mid(starts.isEmpty() ? 0 : starts.back());
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines.append(QFontMetrics(label->font()).elidedText(rest, Qt::ElideRight, rect.width()));
    return lines.join(QLatin1Char('\n'));
}

// The text as a label that elides draws it.
QString elidedShownText(const QLabel *label)
{
    if (label->text().isEmpty())
        return label->text();
    if (label->wordWrap())
        return wrappedShownText(label);
    return QFontMetrics(label->font()).elidedText(label->text(), Qt::ElideRight, label->contentsRect().width());
}

} // namespace

void LabelElision::elideRight(QLabel *label)
{
    if (!label || label->findChild<LabelElision *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new LabelElision(label));
    label->update();
}

QString LabelElision::shownText(const QLabel *label)
{
    if (!label->findChild<LabelElision *>(QString(), Qt::FindDirectChildrenOnly))
        return label->text();
    return elidedShownText(label);
}

bool LabelElision::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    auto *label = static_cast<QLabel *>(watched);
    // It watches only its own label: no need to look for itself.
    const QString shown = elidedShownText(label);
    if (shown == label->text())
        return false;
    QPainter painter(label);
    label->style()->drawItemText(&painter, label->contentsRect(),
                                 int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())),
                                 label->palette(), label->isEnabled(), shown, label->foregroundRole());
    return true;
}

} // namespace vantro
