#include "ui/QTAlertViewUtil.h"

#include "platform/Console.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/Window.h"
#include "ui/QTAlertView.h"

namespace vantro {

QTAlertViewUtil &QTAlertViewUtil::instance()
{
    static QTAlertViewUtil util;   // made once, thread-safe
    return util;
}

void QTAlertViewUtil::showAlertViewWithMessage(const QString &message, Callback onDone)
{
    show(message, std::move(onDone), {}, false);
}

void QTAlertViewUtil::showAlertViewWithMessage(const QString &message, Callback onDone, Callback onCancel)
{
    show(message, std::move(onDone), std::move(onCancel), true);
}

void QTAlertViewUtil::showMessage(const QString &message)
{
    instance().showAlertViewWithMessage(message, {});
}

bool QTAlertViewUtil::isShowing() const
{
    return m_isShowing && m_alertView;
}

QTAlertView *QTAlertViewUtil::alertView() const
{
    return m_alertView;
}

void QTAlertViewUtil::show(const QString &message, Callback onDone, Callback onCancel, bool withCancel)
{
    // The latest request wins: the box on screen goes without running its callbacks.
    if (isShowing())
        dismiss();

    Window *window = Window::main();
    if (!window) {
        qCWarning(lcConsole) << "no window for the message box:" << message;
        return;
    }

    // Each wrapper takes the box away first, so that the callback finds the helper idle.
    // A box that was replaced or removed runs nothing, even if a late tap reaches it.
    const quint64 serial = ++m_shown;
    auto isOnScreen = [this, serial] { return serial == m_shown && isShowing(); };
    auto done = [this, isOnScreen, onDone = std::move(onDone)] {
        if (!isOnScreen())
            return;
        dismiss();
        if (onDone)
            onDone();
    };
    QTAlertView *box;
    if (withCancel) {
        auto cancel = [this, isOnScreen, onCancel = std::move(onCancel)] {
            if (!isOnScreen())
                return;
            dismiss();
            if (onCancel)
                onCancel();
        };
        box = new QTAlertView(message, done, cancel, window->topLayer());
    } else {
        box = new QTAlertView(message, done, window->topLayer());
    }

    // The box removed before stays ours until now; it may still be in its own click.
    if (m_alertView)
        m_alertView->deleteLater();
    m_alertView = box;
    box->setGeometry(Window::screenBounds());
    addSubview(window->topLayer(), box);
    box->setFocus(Qt::OtherFocusReason);
    m_isShowing = true;
}

void QTAlertViewUtil::dismiss()
{
    if (!m_alertView)
        return;
    m_alertView->hide();
    m_alertView->setParent(nullptr);
    m_isShowing = false;
}

} // namespace vantro
