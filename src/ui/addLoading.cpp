/*
 * Attaches a tap to a screen's view that ends editing there.
 */
#include "ui/addLoading.h"

#include "platform/ui/TapGesture.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace vantro {

void addLoading::addHideKeyboardFunc(ViewController *vc)
{
    // The weak pointer turns a tap after the screen's deletion into nothing.
    TapGesture::attach(vc->view(), [target = QPointer<ViewController>(vc)] {
        if (target)
            _actionCloseKeyboard(target);
    });
}

void addLoading::_actionCloseKeyboard(ViewController *vc)
{
    vc->endEditing();
}

} // namespace vantro
