/*
 * Draws and lays out one table row: background, selection shade and accessory mark are painted by
 * the cell itself, while labels, picture, separators and a custom accessory are child widgets.
 * Setters store their state and then call layoutSubviews() when the geometry depends on it,
 * update() when the painting does, or both. Labels are created on first request, so the layout has
 * to cope with their absence. Selected and highlighted states feed one shade level, which
 * fadeSelectionTo() sets at once or animates and paintEvent() reads.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/UiStyle.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace vantro {

namespace {

const QColor kSelectionGrey(217, 217, 217);
const QColor kAccessoryGrey(199, 199, 204);
const QColor kCheckGreen(45, 193, 165);
constexpr int kMargin = 15;
constexpr int kMarkWidth = 8;       // the disclosure chevron and the check mark

// Leaves a label that is already aligned alone, so that a layout pass started by a LayoutRequest
// settles instead of asking for the next one.
void alignLabel(QLabel *label, Qt::Alignment alignment)
{
    if (label->alignment() != alignment)     // a change asks for another layout pass
        label->setAlignment(alignment);
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The line starts hidden and is filled from its palette's Window colour, which setSeparators()
// sets along with its visibility.
QWidget *makeLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setAutoFillBackground(true);
    line->hide();
    return line;
}

} // namespace

TableViewCell::TableViewCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(new QWidget(this))
    , m_selectionFade(new QVariantAnimation(this))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // Labels post their LayoutRequest to their parent, the content view, not to the cell, so the
    // cell has to listen there.
    m_contentView->installEventFilter(this);
    // Both lines must exist before the first layoutSubviews(), which uses them without a null
    // check.
    m_topLine = makeLine(this);
    m_bottomLine = makeLine(this);
    m_selectionFade->setDuration(250);
    connect(m_selectionFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_selectionLevel = value.toReal();
        update();
    });
}

TableViewCell::~TableViewCell() = default;

QString TableViewCell::reuseIdentifier() const
{
    return m_reuseIdentifier;
}

TableViewCell::CellStyle TableViewCell::cellStyle() const
{
    return m_style;
}

QWidget *TableViewCell::contentView() const
{
    return m_contentView;
}

// Creates the label on the first call, so merely asking for it adds a view to the row. The pointer
// is set before layoutSubviews() runs, which is how the new label gets its place at once.
QLabel *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new QLabel(m_contentView);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        m_textLabel->setTextFormat(Qt::PlainText);   // rows show service texts as they are, never as markup
        LabelElision::elideRight(m_textLabel);
        m_textLabel->setFont(Fonts::pixels(15));
        setTextColor(m_textLabel, UiStyle::current().text);
        m_textLabel->show();
        layoutSubviews();
    }
    return m_textLabel;
}

// With the Default style the caller still gets a label to fill, but it stays hidden here and in
// every later layout.
QLabel *TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new QLabel(m_contentView);
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        m_detailTextLabel->setTextFormat(Qt::PlainText);
        LabelElision::elideRight(m_detailTextLabel);
        m_detailTextLabel->setFont(Fonts::pixels(m_style == CellStyle::Subtitle ? 12 : 15));
        setTextColor(m_detailTextLabel, UiStyle::current().secondaryText);
        m_detailTextLabel->setVisible(m_style != CellStyle::Default);
        layoutSubviews();
    }
    return m_detailTextLabel;
}

QLabel *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new QLabel(m_contentView);
        m_imageView->setObjectName(QStringLiteral("imageView"));
        m_imageView->setAlignment(Qt::AlignCenter);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessoryType = type;
    layoutSubviews();
    update();
}

TableViewCell::AccessoryType TableViewCell::accessoryType() const
{
    return m_accessoryType;
}

// Passing nullptr removes the view and lets the accessory type's mark show again. The view keeps
// the size it comes with, so it should be sized beforehand; resizing it later does not by itself
// run the layout.
void TableViewCell::setAccessoryView(QWidget *view)
{
    // Without this return, setting the same view again would schedule it for deletion while it is
    // still in use.
    if (m_accessoryView == view)
        return;
    if (m_accessoryView)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        // Changing the parent leaves a widget hidden, so it has to be shown again.
        view->show();
    }
    layoutSubviews();
    update();
}

QWidget *TableViewCell::accessoryView() const
{
    return m_accessoryView;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

TableViewCell::SelectionStyle TableViewCell::selectionStyle() const
{
    return m_selectionStyle;
}

void TableViewCell::setIndentationLevel(int level)
{
    m_indentationLevel = std::max(0, level);
    layoutSubviews();
}

int TableViewCell::indentationLevel() const
{
    return m_indentationLevel;
}

void TableViewCell::setIndentationWidth(int points)
{
    m_indentationWidth = std::max(0, points);
    layoutSubviews();
}

int TableViewCell::indentationWidth() const
{
    return m_indentationWidth;
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor TableViewCell::backgroundColor() const
{
    return m_background;
}

bool TableViewCell::isSelected() const
{
    return m_selected;
}

// The shade stays while either state holds: ending a press on a selected row keeps the level at 1,
// and it falls to 0 only when both are false.
void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    fadeSelectionTo(m_selected || m_highlighted ? 1.0 : 0.0, animated);
}

bool TableViewCell::isHighlighted() const
{
    return m_highlighted;
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    fadeSelectionTo(m_selected || m_highlighted ? 1.0 : 0.0, animated);
}

// Resets nothing here, so texts, picture and accessory of the former row stay until they are set
// again or a subclass clears them.
void TableViewCell::prepareForReuse()
{
}

bool TableViewCell::eventFilter(QObject *watched, QEvent *event)
{
    // A default-style label whose text or picture changed asks for a new place.
    if (watched == m_contentView && event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    // The event is only observed; the base call returns false and the content view still receives
    // it.
    return QWidget::eventFilter(watched, event);
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    // The shade lies over the background in proportion to the level: at 0.5 over white, grey 217
    // shows as about 236. With SelectionStyle::None the states are still kept but not painted.
    if (m_selectionStyle != SelectionStyle::None && m_selectionLevel > 0.0) {
        QColor shade = kSelectionGrey;
        shade.setAlphaF(m_selectionLevel);
        painter.fillRect(rect(), shade);
    }
    if (m_accessoryView || m_accessoryType == AccessoryType::None)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal right = width() - kMargin;
    const qreal mid = height() / 2.0;
    QPainterPath mark;
    if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        painter.setPen(QPen(kAccessoryGrey, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mark.moveTo(right - kMarkWidth, mid - 6.5);
        mark.lineTo(right, mid);
        mark.lineTo(right - kMarkWidth, mid + 6.5);
    } else {
        painter.setPen(QPen(kCheckGreen, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mark.moveTo(right - 12, mid);
        mark.lineTo(right - 8, mid + 5);
        mark.lineTo(right, mid - 6);
    }
    painter.drawPath(mark);
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

// An inset of 15 in a cell 320 wide gives a bottom line from 15 that is 305 long; 0 spans the
// cell, and a negative inset hides the line.
void TableViewCell::setSeparators(bool top, int bottomInset, const QColor &color)
{
    m_bottomInset = bottomInset;
    for (QWidget *line : {m_topLine, m_bottomLine}) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, color);
        line->setPalette(palette);
    }
    m_topLine->setVisible(top);
    m_bottomLine->setVisible(bottomInset >= 0);
    layoutSubviews();
}

// Places all child views from the current size and state, so it can be run again at any time. At
// width 320 with a disclosure mark, 46 points are reserved, the content view gets 274, and
// unindented text without a picture gets 274 - 15 = 259; with no accessory it gets 320 - 30 = 290.
void TableViewCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    const int accessory = accessoryWidth();
    m_contentView->setGeometry(0, 0, std::max(0, w - accessory), h);
    if (m_accessoryView) {
        const QSize size = m_accessoryView->size();
        m_accessoryView->move(w - kMargin - size.width(), (h - size.height()) / 2);
    }
    m_topLine->setGeometry(0, 0, w, 1);
    m_bottomLine->setGeometry(std::max(0, m_bottomInset), h - 1, w - std::max(0, m_bottomInset), 1);
    // Raised on each pass so that the content view and accessory cannot cover the lines.
    m_topLine->raise();
    m_bottomLine->raise();

    // The default styles' own views, when they were asked for.
    const int contentWidth = m_contentView->width();
    int left = kMargin + m_indentationLevel * m_indentationWidth;
    if (m_imageView) {
        // Measured in points, not pixels: a pixmap 58 pixels wide with a device pixel ratio of 2
        // takes 29, moving the text from 15 to 59. An empty picture takes no room.
        const QSize picture = m_imageView->pixmap().isNull() ? QSize() : m_imageView->pixmap().deviceIndependentSize().toSize();
        if (picture.isValid() && !picture.isEmpty()) {
            m_imageView->setGeometry(left, (h - picture.height()) / 2, picture.width(), picture.height());
            left += picture.width() + kMargin;
        } else {
            m_imageView->setGeometry(left, 0, 0, 0);
        }
    }
    const int right = accessory > 0 ? 0 : kMargin;  // the accessory keeps its own margin
    const int textWidth = std::max(0, contentWidth - left - right);
    const bool detailShown = m_detailTextLabel && m_style != CellStyle::Default;
    if (m_textLabel) {
        alignLabel(m_textLabel, Qt::AlignLeft | Qt::AlignVCenter);
        // Subtitle splits the height without a gap: at 44 the title gets 24 and the detail the
        // remaining 20. In the other styles that show a detail, both labels share one rectangle
        // and align to opposite edges.
        if (detailShown && m_style == CellStyle::Subtitle)
            m_textLabel->setGeometry(left, 0, textWidth, h / 2 + 2);
        else
            m_textLabel->setGeometry(left, 0, textWidth, h);
    }
    if (m_detailTextLabel) {
        m_detailTextLabel->setVisible(detailShown);
        if (m_style == CellStyle::Subtitle) {
            alignLabel(m_detailTextLabel, Qt::AlignLeft | Qt::AlignTop);
            m_detailTextLabel->setGeometry(left, h / 2 + 2, textWidth, h - h / 2 - 2);
        } else {
            alignLabel(m_detailTextLabel, Qt::AlignRight | Qt::AlignVCenter);
            m_detailTextLabel->setGeometry(left, 0, textWidth, h);
        }
    }
}

// The width taken from the content view, including the right margin and a gap before the
// accessory: a view 50 wide takes 50 + 15 + 10 = 75.
int TableViewCell::accessoryWidth() const
{
    if (m_accessoryView)
        return m_accessoryView->width() + kMargin + 10;
    if (m_accessoryType != AccessoryType::None)
        return kMarkWidth + 2 * kMargin + 8;
    return 0;
}

void TableViewCell::fadeSelectionTo(qreal level, bool animated)
{
    // A running fade must stop first, or its next value would overwrite the level set below. The
    // new fade starts from the level reached so far, so reversing it halfway does not jump.
    m_selectionFade->stop();
    // A cell that is not visible takes the level at once, as there is nobody to see a fade.
    if (animated && isVisible() && m_selectionLevel != level) {
        m_selectionFade->setStartValue(m_selectionLevel);
        m_selectionFade->setEndValue(level);
        m_selectionFade->start();
        return;
    }
    m_selectionLevel = level;
    update();
}

} // namespace vantro
