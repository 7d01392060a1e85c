/*
 * Works out how large a widget wants to be from its content, for use by constraint layout.
 * IntrinsicSize::of() picks a measuring rule by widget type, and heightForWidth() does the same
 * for content that wraps. Plain text goes through measureText(), whose results are cached across
 * calls. A class can ask for its own sizeHint() to be used instead through class info, which is
 * checked before its type; -1 in an axis means it has no natural size there.
 */
#include "platform/ui/IntrinsicSize.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaClassInfo>
#include <QPixmap>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace vantro {

namespace {

constexpr char kLinesProperty[] = "vantroNumberOfLines";
// Large enough that text laid out in it wraps only at its own line breaks.
constexpr int kUnbounded = 1 << 24;

// The text that fits in the first `lines` lines at `width`.
QString firstLines(const QString &text, const QFont &font, qreal width, int lines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int end = 0;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Moves on with each line laid out; if the text runs out before the limit, it ends up at
        // the full length.
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return text.left(end);
}

// Measuring text is the bulk of a layout pass, and the same texts are measured on
// every pass: keep what the font, the flags, the width and the line limit give.
struct TextKey {
    QString text;
    QFont font;
    int flags;
    int width;
    int lines;
    bool operator==(const TextKey &) const = default;
};

// Must cover no field that operator== ignores, or equal keys could land in different buckets. A
// new input to the measurement belongs in the struct and here.
size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.flags, key.width, key.lines);
}

QSize measureText(const QString &text, const QFont &font, int flags, int width, int lines = 0)
{
    static QHash<TextKey, QSize> cache;
    TextKey key{text, font, flags, width, lines};
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // With a limit of two or more, only the text that fits in those lines is measured, so the
    // height stops growing there.
    const QString shown = lines > 1 ? firstLines(text, font, width, lines) : text;
    const QSize size = QFontMetrics(font).boundingRect(QRect(0, 0, width, kUnbounded), flags, shown).size();
    // Emptied as a whole rather than entry by entry: it can reach 4097 entries, and the next new
    // text starts it afresh. This bounds memory when texts keep changing.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(std::move(key), size);
    return size;
}

bool usesSizeHint(const QWidget *view)
{
    const QMetaObject *meta = view->metaObject();
    // The lookup includes base classes, so a subclass of a marked class is treated the same way.
    const int index = meta->indexOfClassInfo("vantro.intrinsicSize");
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "sizeHint") == 0;
}

bool isRichText(const QLabel *label)
{
    // Mirrors how the label itself decides under AutoText. Font metrics would measure the tags as
    // text, so rich text is left to the label.
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QSizeF extraOf(const QLabel *label)
{
    const QMargins m = label->contentsMargins();
    // The margin counts on both sides, the indent once and only in the width; a negative indent
    // counts as 0. Margin 3 and indent 5 add 11 to the width and 6 to the height.
    const int margin = 2 * label->margin() + qMax(label->indent(), 0);
    return {qreal(m.left() + m.right() + margin), qreal(m.top() + m.bottom() + 2 * label->margin())};
}

QSizeF labelSize(const QLabel *label)
{
    // A pixmap comes before text and is measured without the margins; its size is in points, not
    // pixels.
    const QPixmap pixmap = label->pixmap();
    if (!pixmap.isNull())
        return pixmap.deviceIndependentSize();
    if (label->text().isEmpty())
        return {0, 0};
    if (isRichText(label))
        return label->sizeHint();
    // No word wrap flag here: this is the width the text would like, with line breaks only where
    // it contains them.
    const QSize text = measureText(label->text(), label->font(), int(label->alignment()), kUnbounded);
    const QSizeF extra = extraOf(label);
    return {text.width() + extra.width(), text.height() + extra.height()};
}

qreal labelHeightForWidth(const QLabel *label, qreal width)
{
    // Neither a picture nor an empty label wraps, so the width plays no part.
    if (!label->pixmap().isNull() || label->text().isEmpty())
        return labelSize(label).height();
    if (isRichText(label))
        return label->heightForWidth(int(std::ceil(width)));
    const QSizeF extra = extraOf(label);
    // Rounded down so that the text is not measured wider than its room: width 100.6 less 11 gives
    // 89. At least 1 remains when the margins use up the width.
    const int available = qMax(1, int(std::floor(width - extra.width())));
    const QSize text = measureText(label->text(), label->font(), int(label->alignment()) | Qt::TextWordWrap, available,
                                   IntrinsicSize::numberOfLines(label));
    return text.height() + extra.height();
}

QSizeF buttonSize(const QAbstractButton *button)
{
    QSizeF size(0, 0);
    if (!button->text().isEmpty())
        size = measureText(button->text(), button->font(), Qt::AlignLeft, kUnbounded);
    if (!button->icon().isNull()) {
        const QSize icon = button->iconSize();
        // Icon and text stand side by side, so widths add up and the greater height counts: text
        // of 40x16 with a 20x20 icon gives 60x20.
        size = QSizeF(size.width() + icon.width(), qMax(size.height(), qreal(icon.height())));
    }
    return size;
}

QSizeF lineEditSize(const QLineEdit *edit)
{
    const QFontMetricsF fm(edit->font());
    // The wider of the two, so a short entry does not shrink the field below its placeholder.
    const qreal text = qMax(fm.horizontalAdvance(edit->text()), fm.horizontalAdvance(edit->placeholderText()));
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    constexpr qreal kInnerMargin = 2;   // what QLineEdit keeps round its text
    return {std::ceil(text) + 2 * kInnerMargin + margins.left() + margins.right(),
            std::ceil(fm.height()) + 2 + margins.top() + margins.bottom()};
}

QSizeF fromSizeHint(const QWidget *view)
{
    const QSize hint = view->sizeHint();
    // Each axis is judged by itself, and any negative hint becomes exactly -1. Zero remains a real
    // size.
    return {hint.width() >= 0 ? qreal(hint.width()) : -1.0, hint.height() >= 0 ? qreal(hint.height()) : -1.0};
}

} // namespace

QSizeF IntrinsicSize::of(const QWidget *view)
{
    // Comes first so that a marked subclass of a label or button is not measured by the rules
    // below.
    if (usesSizeHint(view))
        return fromSizeHint(view);
    if (const auto *label = qobject_cast<const QLabel *>(view))
        return labelSize(label);
    if (const auto *button = qobject_cast<const QAbstractButton *>(view))
        return buttonSize(button);
    if (const auto *edit = qobject_cast<const QLineEdit *>(view))
        return lineEditSize(edit);
    // A scroll area's content can be larger than its frame, so both axes are left open instead of
    // falling through to its hint.
    if (qobject_cast<const QAbstractScrollArea *>(view))
        return {-1, -1};
    return fromSizeHint(view);
}

bool IntrinsicSize::heightDependsOnWidth(const QWidget *view)
{
    if (usesSizeHint(view))
        return view->hasHeightForWidth();
    // Must agree with labelHeightForWidth(): pictures and empty labels have a fixed height there.
    if (const auto *label = qobject_cast<const QLabel *>(view))
        return label->wordWrap() && label->pixmap().isNull() && !label->text().isEmpty();
    return false;
}

qreal IntrinsicSize::heightForWidth(const QWidget *view, qreal width)
{
    if (const auto *label = qobject_cast<const QLabel *>(view); label && !usesSizeHint(view))
        return labelHeightForWidth(label, width);
    if (view->hasHeightForWidth())
        return view->heightForWidth(int(std::ceil(width)));
    // Width has no influence here, so the natural height is returned, which is -1 for a scroll
    // area.
    return of(view).height();
}

void IntrinsicSize::setNumberOfLines(QLabel *label, int lines)
{
    label->setProperty(kLinesProperty, lines);
    // One line turns wrapping off; any other count turns it on, including 0, which sets no limit.
    label->setWordWrap(lines != 1);
}

int IntrinsicSize::numberOfLines(const QLabel *label)
{
    const QVariant lines = label->property(kLinesProperty);
    // A count that was set wins over the wrap flag, even if the flag is changed later. Without
    // one, a wrapping label has no limit and any other has one line.
    if (lines.isValid())
        return lines.toInt();
    return label->wordWrap() ? 0 : 1;
}

} // namespace vantro
