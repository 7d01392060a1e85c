#include "platform/ui/Label.h"

#include "platform/ui/IntrinsicSize.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace vantro {

namespace {

// A frame rounded to whole points may be up to one point short of the text it was
// measured for: that text still fits.
constexpr qreal kRounding = 1.0;

QString elided(const QFontMetricsF &metrics, const QString &text, qreal width)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString cut = metrics.elidedText(flat, Qt::ElideRight, width);
    return cut.isEmpty() ? QStringLiteral("…") : cut;
}

} // namespace

Label::Label(QWidget *parent) : QLabel(parent) {}

Label::~Label() = default;

QString Label::shownText() const
{
    const QString cut = cutText();
    return cut.isNull() ? text() : cut;
}

QRect Label::textRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

bool Label::elides() const
{
    if (!pixmap().isNull() || text().isEmpty())
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

// The text as cut to the frame, or a null text when it fits as it is.
QString Label::cutText() const
{
    if (!elides())
        return {};
    const QString whole = text();
    const QRect rect = textRect();
    const QFontMetricsF metrics(font());
    const int limit = IntrinsicSize::numberOfLines(this);
    if (limit == 1) {
        if (metrics.horizontalAdvance(whole) <= rect.width() + kRounding)
            return {};
        return elided(metrics, whole, rect.width());
    }

    // The lines as they wrap at the frame's width, as many as the limit and the height allow.
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    qreal bottom = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        bottom += line.height();
        const bool allowed = (limit <= 0 || starts.size() < limit) && (starts.isEmpty() || bottom <= rect.height() + kRounding);
        if (!allowed) {
            more = true;
            break;
        }
        starts.append(line.textStart());
    }
    layout.endLayout();
    if (!more)
        return {};

    QStringList lines;
    for (int i = 0; i + 1 < starts.size(); ++i) {
        QString line = whole.mid(starts[i], starts[i + 1] - starts[i]);
        while (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        lines.append(line);
    }
    lines.append(elided(metrics, whole.mid(starts.isEmpty() ? 0 : starts.back()), rect.width()));
    return lines.join(QLatin1Char('\n'));
}

void Label::paintEvent(QPaintEvent *event)
{
    const QString cut = cutText();
    if (cut.isNull())
        return QLabel::paintEvent(event);
    QPainter painter(this);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, textRect(), flags, palette(), isEnabled(), cut, foregroundRole());
}

} // namespace vantro
