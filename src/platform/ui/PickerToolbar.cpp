/*
 * Lays out and paints a bar with a title between two buttons, and passes the buttons' clicks on as
 * its own signals without closing anything itself. The tint lives in the buttons' style sheets,
 * which are rebuilt when it changes, while the background is chosen at each paint.
 */
#include "platform/ui/PickerToolbar.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kSideMargin = 8;

} // namespace

PickerToolbar::PickerToolbar(const QString &cancelTitle, const QString &doneTitle, QWidget *parent)
    : QWidget(parent)
    , m_cancel(new QPushButton(cancelTitle, this))
    , m_done(new QPushButton(doneTitle, this))
    , m_title(new QLabel(this))
    , m_tint(UiStyle::current().tint)
{
    m_cancel->setObjectName(QStringLiteral("btnToolbarCancel"));
    m_done->setObjectName(QStringLiteral("btnToolbarDone"));
    m_title->setObjectName(QStringLiteral("lbToolbarTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Fonts::pixels(18));
    // Placed by resizeEvent once the bar shows; given a frame now, showing the title on a
    // bar that is still hidden measures nothing (a panel may make bars it never shows).
    m_title->setGeometry(QRect());
    m_title->hide();
    for (QPushButton *button : {m_cancel, m_done}) {
        // A click leaves the focus where it is, so pressing a button does not by itself end the
        // editing of a field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Fonts::pixels(15, true));
    }
    styleButtons();
    connect(m_cancel, &QPushButton::clicked, this, &PickerToolbar::cancelClicked);
    connect(m_done, &QPushButton::clicked, this, &PickerToolbar::doneClicked);
    // Gives the bar a height before it is first shown, which a PickerInputPanel holding it
    // measures.
    resize(375, kHeight);
}

PickerToolbar::~PickerToolbar() = default;

QPushButton *PickerToolbar::cancelButton() const
{
    return m_cancel;
}

QPushButton *PickerToolbar::doneButton() const
{
    return m_done;
}

QLabel *PickerToolbar::titleLabel() const
{
    return m_title;
}

void PickerToolbar::setTitle(const QString &title)
{
    m_title->setText(title);
    // An empty title hides the label again.
    m_title->setVisible(!title.isEmpty());
}

void PickerToolbar::setTintColor(const QColor &color)
{
    m_tint = color;
    styleButtons();
}

QColor PickerToolbar::tintColor() const
{
    return m_tint;
}

void PickerToolbar::setBackgroundImage(const QPixmap &image)
{
    // A null pixmap brings back the plain look.
    m_background = image;
    update();
}

QSize PickerToolbar::sizeHint() const
{
    return QSize(375, kHeight);
}

void PickerToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_background.isNull()) {
        // The picture is stretched over the whole bar and replaces the separator too.
        painter.drawPixmap(rect(), m_background);
        return;
    }
    painter.fillRect(rect(), QColor(247, 247, 247));
    // Drawn after the fill, which would otherwise cover this top line.
    painter.fillRect(QRect(0, 0, width(), 1), UiStyle::current().separator);
}

void PickerToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both buttons get the wider one's width, which keeps the title centred on the bar. With hints
    // of 44 and 48 on a bar 375 wide, each is 64: cancel at x 8, done at 303, and the title has
    // the 231 between. On a bar too narrow for both, the title's width stops at 0.
    const int buttonWidth = std::max(m_cancel->sizeHint().width(), m_done->sizeHint().width()) + 16;
    m_cancel->setGeometry(kSideMargin, 0, buttonWidth, height());
    m_done->setGeometry(width() - kSideMargin - buttonWidth, 0, buttonWidth, height());
    m_title->setGeometry(kSideMargin + buttonWidth, 0, std::max(0, width() - 2 * (kSideMargin + buttonWidth)), height());
}

// name() writes the colour without its alpha, so a translucent tint shows opaque. The pressed
// colour is half as bright again; a black tint stays black, as lighter() scales the brightness.
void PickerToolbar::styleButtons()
{
    // Both are bar buttons of the bold "done" kind.
    const QString style = QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " padding: 0 4px; }"
                                         "QPushButton:pressed { color: %2; }")
                              .arg(m_tint.name(), m_tint.lighter(150).name());
    m_cancel->setStyleSheet(style);
    m_done->setStyleSheet(style);
}

} // namespace vantro
