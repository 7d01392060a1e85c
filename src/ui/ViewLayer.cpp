/*
 * Gives a widget a rounded background, a border and clipped corners by filtering its events. The
 * layer is a child object of its widget and is found again among the direct children. The setters
 * store a value and call changed(), which refreshes the mask and asks for a repaint. On a paint
 * event the filter paints the background, passes the event to the widget itself and then paints
 * the border. Resizes and added or removed children refresh the mask while clipping is on.
 */
#include "ui/ViewLayer.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace vantro {

namespace {

// Children that paint a background of their own, which the corners must cut.
bool hasFilledChildViews(const QWidget *view)
{
    for (const QObject *child : view->children()) {
        // Layouts, layers and other plain objects are among the children too, and the cast below
        // is valid for widgets only.
        if (!child->isWidgetType())
            continue;
        const auto *w = static_cast<const QWidget *>(child);
        // A child that is a window has its own surface, which this view's mask does not cut. The
        // layer's colour is asked as well, because setting it turns autoFillBackground off.
        if (!w->isWindow() && (w->autoFillBackground() || ViewLayer::backgroundColor(w).alpha() > 0))
            return true;
    }
    return false;
}

} // namespace

ViewLayer *ViewLayer::of(QWidget *view)
{
    // The view must not be null: with no layer found, one is made at once and installs its filter
    // on the view.
    if (auto *layer = const_cast<ViewLayer *>(find(view)))
        return layer;
    return new ViewLayer(view);   // owned by the view
}

const ViewLayer *ViewLayer::find(const QWidget *view)
{
    // A search through deeper levels could return the layer of a child view.
    return view ? view->findChild<ViewLayer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ViewLayer::setBackgroundColor(QWidget *view, const QColor &color)
{
    of(view)->setBackgroundColor(color);
}

QColor ViewLayer::backgroundColor(const QWidget *view)
{
    const ViewLayer *layer = find(view);
    return layer ? layer->backgroundColor() : QColor(Qt::transparent);
}

ViewLayer::ViewLayer(QWidget *view) : QObject(view)
{
    view->installEventFilter(this);
}

QWidget *ViewLayer::view() const
{
    // The cast holds because the constructor accepts only a widget as parent; the layer must not
    // be moved to another kind of parent.
    return static_cast<QWidget *>(parent());
}

void ViewLayer::setBackgroundColor(const QColor &color)
{
    m_background = color;
    // Qt's own fill would cover the whole rectangle, corners included.
    view()->setAutoFillBackground(false);   // painted here, inside the corners
    changed();
    // The parent's mask depends on whether its children have a background, so it is worked out
    // again. A parent without a layer is not given one.
    if (QWidget *parentView = view()->parentWidget())
        if (auto *parentLayer = const_cast<ViewLayer *>(find(parentView)))
            parentLayer->updateMask();
}

void ViewLayer::setCornerRadius(qreal radius)
{
    m_cornerRadius = qMax<qreal>(radius, 0);
    changed();
}

void ViewLayer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    changed();
}

void ViewLayer::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    changed();
}

void ViewLayer::setBorderWidth(qreal width)
{
    m_borderWidth = qMax<qreal>(width, 0);
    changed();
}

void ViewLayer::changed()
{
    updateMask();
    view()->update();
}

// Child views are cut at the corners by a mask. A mask has hard edges, so it is used
// only when there are children with a background to cut; the view's own background
// and border are clipped by painting them rounded.
void ViewLayer::updateMask()
{
    QWidget *w = view();
    if (m_masksToBounds && m_cornerRadius > 0 && hasFilledChildViews(w)) {
        QPainterPath path;
        path.addRoundedRect(QRectF(w->rect()), m_cornerRadius, m_cornerRadius);
        // The mask is made of whole pixels and fits the present size only, hence the refresh on
        // resize.
        w->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!w->mask().isEmpty()) {
        // Any mask found on the widget is removed here, including one that other code has set.
        w->clearMask();
    }
}

bool ViewLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // A paint event that arrives during the widget's own painting goes straight to the widget
        // instead of starting another round.
        if (m_inPaint)
            break;
        paint(event);
        // The widget has already handled the event inside paint(); passing it on would paint the
        // contents again, over the border.
        return true;
    case QEvent::Resize:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (m_masksToBounds)
            updateMask();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ViewLayer::paint(QEvent *event)
{
    QWidget *w = view();
    const QRectF bounds(w->rect());
    // Limited to half the shorter side: a radius of 20 on 100 x 30 becomes 15.
    const qreal radius = qMin(m_cornerRadius, qMin(bounds.width(), bounds.height()) / 2);
    if (m_background.alpha() > 0) {
        // The braces end this painter before the widget opens its own, as a widget takes one
        // active painter at a time.
        QPainter painter(w);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawRoundedRect(bounds, radius, radius);
    }
    // The widget's own painting.
    m_inPaint = true;
    // event() is protected in QWidget but public in QObject, hence the cast. The direct call goes
    // past the event filters, so it does not come back here.
    static_cast<QObject *>(w)->event(event);
    m_inPaint = false;
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        QPainter painter(w);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its line, so half of it would fall outside the view. With width 2
        // the line moves in by 1, and a radius of 8 becomes 7 to keep the curves parallel.
        const qreal inset = m_borderWidth / 2;
        const qreal inner = qMax<qreal>(radius - inset, 0);
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), inner, inner);
    }
}

} // namespace vantro
