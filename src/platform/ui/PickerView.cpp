/*
 * Draws and turns side-by-side wheels from titles cached at the last reload, so painting asks
 * neither the data source nor the delegate. A drag writes a wheel's fractional position directly,
 * while releases, taps, wheel notches and selectRow() go through turnTo(), which picks a row and
 * slides or jumps to it. Unless something interrupts the slide, it ends in cameToRest(), which
 * tells the delegate about user turns that changed the row. Setting a source or delegate reads
 * nothing by itself, so a reload has to follow.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vantro {

namespace {

// Vertical pixels the mouse must travel before a press becomes a drag: after 5 the release still
// counts as a tap, at 6 the wheel starts to follow.
constexpr int kDragThreshold = 6;
const QColor kBandLine(209, 209, 209);

} // namespace

PickerView::PickerView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);     // turning a wheel leaves the keyboard focus where it was
    resize(375, kDefaultHeight);
}

// Defined here because destroying the wheels deletes their animations, and the header only
// forward-declares QVariantAnimation. The wheels go before the QWidget base does, so the
// animations have left the view's child list by the time it deletes its children.
PickerView::~PickerView() = default;

// The view keeps a bare pointer and never deletes it. With null, the next reload leaves no wheels.
void PickerView::setDataSource(PickerViewDataSource *dataSource)
{
    m_dataSource = dataSource;
}

PickerViewDataSource *PickerView::dataSource() const
{
    return m_dataSource;
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate = delegate;
}

PickerViewDelegate *PickerView::delegate() const
{
    return m_delegate;
}

void PickerView::reloadAllComponents()
{
    const int count = m_dataSource ? std::max(0, m_dataSource->numberOfComponentsInPickerView(this)) : 0;
    // Wheels are dropped and added at the end only, so the remaining ones keep their chosen row as
    // far as the new row count allows.
    while (int(m_wheels.size()) > count)
        m_wheels.pop_back();
    while (int(m_wheels.size()) < count)
        m_wheels.emplace_back();
    for (int c = 0; c < count; ++c)
        readComponent(c);
    update();
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    readComponent(component);
    update();
}

int PickerView::numberOfComponents() const
{
    return int(m_wheels.size());
}

int PickerView::numberOfRowsInComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return int(m_wheels[component].titles.size());
}

QString PickerView::titleForRow(int row, int component) const
{
    if (row < 0 || row >= numberOfRowsInComponent(component))
        return {};
    return m_wheels[component].titles.at(row);
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= numberOfComponents() || numberOfRowsInComponent(component) == 0)
        return;
    turnTo(component, row, animated, false);
}

int PickerView::selectedRowInComponent(int component) const
{
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0)
        return -1;
    const Wheel &wheel = m_wheels[component];
    // During a drag the target is still the row from before it, so the answer comes from the
    // position. At the upper limit of -0.5 lround gives -1, hence the clamp. During a slide the
    // target already names the destination.
    if (m_dragging && component == m_pressedComponent)
        return std::clamp(int(std::lround(wheel.position)), 0, rows - 1);
    return wheel.target;
}

QRect PickerView::rectForRow(int row, int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return {};
    const QRect column = columnRect(component);
    // In a view 216 high with position 2, row 3 is centred at 108 + 36 = 144, so its top is at
    // 126, just below the band.
    const qreal centreY = height() / 2.0 + (row - m_wheels[component].position) * kRowHeight;
    return QRect(column.left(), qRound(centreY - kRowHeight / 2.0), column.width(), kRowHeight);
}

void PickerView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QColor PickerView::backgroundColor() const
{
    return m_background;
}

QSize PickerView::sizeHint() const
{
    return QSize(375, kDefaultHeight);
}

void PickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid() && m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal middle = height() / 2.0;
    const QFont chosen = Fonts::pixels(18);
    const QFont other = Fonts::pixels(16);
    const UiStyle &style = UiStyle::current();
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Wheel &wheel = m_wheels[c];
        const QRect column = columnRect(c);
        painter.save();
        painter.setClipRect(column);
        // At height 216 and position 5 this gives rows 1 to 9: three either side of the centre,
        // plus one spare for rows partly in view.
        const int first = std::max(0, int(std::floor(wheel.position - middle / kRowHeight)) - 1);
        const int last = std::min(int(wheel.titles.size()) - 1, int(std::ceil(wheel.position + middle / kRowHeight)) + 1);
        for (int row = first; row <= last; ++row) {
            const qreal distance = std::abs(row - wheel.position);
            const QRect place = rectForRow(row, c);
            QColor ink = distance < 0.5 ? style.text : style.secondaryText;
            // Rows fade by 0.22 for each row of distance: two rows away the alpha is 0.56, and it
            // stops falling at 0.25.
            ink.setAlphaF(std::max(0.25, 1.0 - distance * 0.22));
            painter.setPen(ink);
            painter.setFont(distance < 0.5 ? chosen : other);
            painter.drawText(place, Qt::AlignCenter, wheel.titles.at(row));
        }
        painter.restore();
    }
    painter.setPen(QPen(kBandLine, 1));
    const int bandTop = qRound(middle - kRowHeight / 2.0);
    painter.drawLine(0, bandTop, width(), bandTop);
    painter.drawLine(0, bandTop + kRowHeight, width(), bandTop + kRowHeight);
}

void PickerView::mousePressEvent(QMouseEvent *event)
{
    const int component = event->button() == Qt::LeftButton ? componentAt(event->position().toPoint()) : -1;
    if (component < 0 || numberOfRowsInComponent(component) == 0) {
        event->ignore();
        return;
    }
    event->accept();
    Wheel &wheel = m_wheels[component];
    // Stopping midway emits no finished signal, so the interrupted turn goes unreported; the
    // release then picks a row from where the wheel stands.
    if (wheel.animation)
        wheel.animation->stop();
    m_pressedComponent = component;
    m_pressGlobal = event->globalPosition();
    m_pressPos = event->position().toPoint();
    m_pressPosition = wheel.position;
    m_dragging = false;
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedComponent < 0 || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    const qreal dy = event->globalPosition().y() - m_pressGlobal.y();
    if (!m_dragging && std::abs(dy) < kDragThreshold)
        return;
    m_dragging = true;
    Wheel &wheel = m_wheels[m_pressedComponent];
    const qreal last = wheel.titles.size() - 1;
    // Dragging 72 pixels down from position 5 gives 5 - 72 / 36 = 3. The limits allow half a row
    // beyond either end, and turnTo() brings the wheel back to a real row on release.
    wheel.position = std::clamp(m_pressPosition - dy / kRowHeight, -0.5, last + 0.5);
    update();
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    const int component = m_pressedComponent;
    if (component < 0 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressedComponent = -1;
    Wheel &wheel = m_wheels[component];
    if (m_dragging) {
        m_dragging = false;
        turnTo(component, int(std::lround(wheel.position)), true, true);
        return;
    }
    // A tap on a row above or below the band turns the wheel to it.
    const qreal offset = (event->position().y() - height() / 2.0) / kRowHeight;
    // With height 216 and the wheel at 5, a tap at y 150 is 42 / 36 = 1.17 rows below the centre,
    // so 6.17 rounds to row 6.
    turnTo(component, int(std::lround(wheel.position + offset)), true, true);
}

void PickerView::wheelEvent(QWheelEvent *event)
{
    const int component = componentAt(event->position().toPoint());
    const int notches = event->angleDelta().y() / 120;
    if (component < 0 || notches == 0 || numberOfRowsInComponent(component) == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // Counting from the target rather than the position lets quick notches add up while the wheel
    // still slides. A delta of 240 is two notches and turns target 5 to row 3.
    turnTo(component, m_wheels[component].target - notches, true, true);
}

void PickerView::readComponent(int component)
{
    Wheel &wheel = m_wheels[component];
    const int rows = m_dataSource ? std::max(0, m_dataSource->numberOfRowsInComponent(this, component)) : 0;
    wheel.titles.clear();
    for (int row = 0; row < rows; ++row)
        wheel.titles.append(m_delegate ? m_delegate->titleForRow(this, row, component) : QString());
    if (wheel.animation)
        wheel.animation->stop();
    // A shorter list pulls both rows back to its last one, and an empty list leaves 0. The wheel
    // jumps there without a call to didSelectRow().
    wheel.target = std::clamp(wheel.target, 0, std::max(0, rows - 1));
    wheel.reported = std::clamp(wheel.reported, 0, std::max(0, rows - 1));
    wheel.position = wheel.target;
}

int PickerView::componentAt(const QPoint &pos) const
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        if (columnRect(c).contains(pos))
            return c;
    }
    return -1;
}

QRect PickerView::columnRect(int component) const
{
    const int count = std::max(1, numberOfComponents());
    // Multiplying before dividing makes each column start where the previous one ends: a width of
    // 375 splits into 187 and 188, with no gap.
    const int left = width() * component / count;
    const int right = width() * (component + 1) / count;
    return QRect(left, 0, right - left, height());
}

// Expects a valid component; the row may lie outside the list and is clamped.
void PickerView::turnTo(int component, int row, bool animated, bool byUser)
{
    Wheel &wheel = m_wheels[component];
    const int rows = int(wheel.titles.size());
    wheel.target = std::clamp(row, 0, std::max(0, rows - 1));
    // A turn by program counts as already reported, so a user turn that ends on this same row
    // stays silent.
    if (!byUser)
        wheel.reported = wheel.target;
    if (!wheel.animation) {
        // Its wheel owns it; as the view's child it shows among the view's objects.
        wheel.animation = std::make_unique<QVariantAnimation>(this);
        wheel.animation->setDuration(200);
        wheel.animation->setEasingCurve(QEasingCurve::OutCubic);
        QVariantAnimation *animation = wheel.animation.get();
        // The handler captures the index, not the wheel, because the vector may move its wheels
        // when it grows.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, component](const QVariant &value) {
            if (component < numberOfComponents()) {
                m_wheels[component].position = value.toReal();
                update();
            }
        });
    }
    QVariantAnimation *animation = wheel.animation.get();
    animation->stop();
    // The handler below carries this turn's byUser. Without the disconnect, handlers of earlier
    // turns would pile up and run again with their old values.
    disconnect(animation, &QVariantAnimation::finished, this, nullptr);
    // A hidden view has no slide to show, so the wheel jumps and the delegate may be called before
    // turnTo() returns.
    if (!animated || !isVisible() || wheel.position == wheel.target) {
        wheel.position = wheel.target;
        update();
        cameToRest(component, byUser);
        return;
    }
    connect(animation, &QVariantAnimation::finished, this, [this, component, byUser] {
        if (component < numberOfComponents())
            cameToRest(component, byUser);
    });
    animation->setStartValue(wheel.position);
    animation->setEndValue(qreal(wheel.target));
    animation->start();
}

void PickerView::cameToRest(int component, bool byUser)
{
    Wheel &wheel = m_wheels[component];
    if (!byUser || wheel.reported == wheel.target)
        return;
    // Recorded before the call, so that a selectRow() made by the delegate from inside
    // didSelectRow() is not overwritten afterwards.
    wheel.reported = wheel.target;
    if (m_delegate)
        m_delegate->didSelectRow(this, wheel.target, component);
}

} // namespace vantro
