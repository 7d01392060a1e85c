/*
 * Applies corners and borders through the view's ViewLayer and ties a tap to the end of editing.
 */
#include "ui/GL.h"

#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/TapGesture.h"
#include "ui/ViewLayer.h"

#include <QPointer>
#include <QWidget>

namespace vantro {

void GL::gg_roundCornerWith(QWidget *view, qreal radius)
{
    ViewLayer *layer = ViewLayer::of(view);
    layer->setMasksToBounds(true);
    layer->setCornerRadius(radius);
}

void GL::gg_borderColor(QWidget *view, const QColor &color, qreal width)
{
    ViewLayer *layer = ViewLayer::of(view);
    layer->setBorderColor(color);
    layer->setBorderWidth(width);
}

void GL::addCloseKeyboardListener(QWidget *view)
{
    // With this attribute set, Qt would pass mouse events by the view and the tap would not
    // arrive.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The weak pointer keeps the handler from touching the view once it is deleted.
    TapGesture::attach(view, [target = QPointer<QWidget>(view)] {
        if (target)
            KeyboardObserver::endEditing(target);
    });
}

} // namespace vantro
