/*
 * Shows a dark rounded box in the middle of its parent, with either a turning spinner or an icon
 * above a wrapped message. Each change goes through setMode, which updates the text, the spin
 * timer, the geometry and the visibility together. It also raises m_generation, which is how a
 * delayed close can tell whether its message is still the current one. boxRect measures the box
 * from the same state that paintEvent draws.
 */
#include "platform/ui/ProgressOverlayView.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kPadding = 16;
constexpr int kIcon = 28;
constexpr int kTextWidth = 200;
constexpr int kSpinnerBox = 80;
constexpr int kSpokes = 12;

QFont textFont()
{
    return Fonts::pixels(15);
}

} // namespace

ProgressOverlayView::ProgressOverlayView(QWidget *parent) : QWidget(parent), m_spinTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("progressOverlay"));
    // Mouse events pass through to the widgets beneath, even over the box.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
    m_spinTimer->setInterval(80);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        // Twelve steps of 80 ms make one turn in 960 ms. The step isn't reset, so a later spinner
        // goes on from where the last one stopped.
        m_spinStep = (m_spinStep + 1) % kSpokes;
        update(boxRect());
    });
    hide();
}

ProgressOverlayView::~ProgressOverlayView() = default;

void ProgressOverlayView::showSpinner()
{
    setMode(Mode::Spinner, {});
}

void ProgressOverlayView::showMessage(Mode mode, const QString &text)
{
    if (mode != Mode::Success && mode != Mode::Error)
        return;
    setMode(mode, text);
    // Taken after setMode has raised the counter. If a message is generation 5 and a spinner then
    // makes it 6, the message's close finds a different number and leaves the spinner alone.
    const quint64 generation = m_generation;
    auto close = [this, generation] {
        if (m_generation == generation)
            setMode(Mode::Hidden, {});
    };
    const int ms = ProgressOverlay::displayDurationMs(text);
    Platform::get().clock->singleShot(ms, this, close);
}

void ProgressOverlayView::dismiss()
{
    setMode(Mode::Hidden, {});
}

void ProgressOverlayView::setMode(Mode mode, const QString &text)
{
    ++m_generation;
    m_mode = mode;
    m_text = text;
    if (mode == Mode::Spinner)
        m_spinTimer->start();
    else
        m_spinTimer->stop();
    if (mode == Mode::Hidden) {
        hide();
        return;
    }
    // Takes the parent's size anew at each showing, and raise() puts the overlay above siblings
    // added since.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
    show();
    // show() does nothing on a visible widget, so a change from one mode to another needs its own
    // repaint.
    update();
}

QRect ProgressOverlayView::boxRect() const
{
    QSize size(kSpinnerBox, kSpinnerBox);
    if (m_mode == Mode::Success || m_mode == Mode::Error) {
        const QFontMetrics metrics(textFont());
        // Wraps at 200 pixels; the 10000 just leaves the height open. A text measuring 120 by 20
        // gives a box of 152 by 88, from 28 + 8 + 20 + 32 in height, while an empty one falls back
        // to 80 by 80.
        const QRect textRect = metrics.boundingRect(QRect(0, 0, kTextWidth, 10000),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, m_text);
        const int width = std::max(textRect.width(), kIcon) + 2 * kPadding;
        const int height = kIcon + (m_text.isEmpty() ? 0 : 8 + textRect.height()) + 2 * kPadding;
        size = QSize(std::max(width, kSpinnerBox), std::max(height, kSpinnerBox));
    }
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void ProgressOverlayView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_mode == Mode::Hidden)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    QPainterPath background;
    background.addRoundedRect(box, 10, 10);
    painter.fillPath(background, QColor(0, 0, 0, 200));

    const QColor white(255, 255, 255);
    if (m_mode == Mode::Spinner) {
        const QPointF centre = QRectF(box).center();
        for (int i = 0; i < kSpokes; ++i) {
            QColor spoke = white;
            // Opacity runs from 0.2 to 1. At step 3, spoke 2 is fully opaque and spoke 3 the
            // faintest, so the bright end moves clockwise as the step grows.
            spoke.setAlphaF(0.2 + 0.8 * ((i + kSpokes - m_spinStep) % kSpokes) / qreal(kSpokes - 1));
            painter.save();
            painter.translate(centre);
            painter.rotate(360.0 * i / kSpokes);
            painter.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -10), QPointF(0, -18));
            painter.restore();
        }
        return;
    }

    const QRectF icon(box.center().x() - kIcon / 2.0, box.top() + kPadding, kIcon, kIcon);
    painter.setPen(QPen(white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(icon.adjusted(1, 1, -1, -1));
    if (m_mode == Mode::Success) {
        QPainterPath tick;
        tick.moveTo(icon.left() + icon.width() * 0.28, icon.top() + icon.height() * 0.52);
        tick.lineTo(icon.left() + icon.width() * 0.45, icon.top() + icon.height() * 0.68);
        tick.lineTo(icon.left() + icon.width() * 0.74, icon.top() + icon.height() * 0.36);
        painter.drawPath(tick);
    } else {
        // Cutting 32 percent off each side leaves a square of about 10 pixels, whose diagonals
        // form the cross.
        const QRectF cross = icon.adjusted(icon.width() * 0.32, icon.height() * 0.32, -icon.width() * 0.32,
                                           -icon.height() * 0.32);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
    painter.setFont(textFont());
    // Repeats the padding and the gap of 8 used in boxRect, and the font must match too, or the
    // text would no longer fit the measured box.
    const QRect textRect(box.left() + kPadding, int(icon.bottom()) + 8, box.width() - 2 * kPadding,
                         box.bottom() - kPadding - int(icon.bottom()) - 8);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
}

} // namespace vantro
