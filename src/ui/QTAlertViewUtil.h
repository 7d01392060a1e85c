#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantro {

class QTAlertView;

// Shows the message box on the main window, one at a time: a new box replaces the one
// on screen, whose callbacks then never run. A button of the box first removes it
// (isShowing() is false again) and then runs the caller's callback, which may show the
// next box at once. Main thread only.
//     QTAlertViewUtil::showMessage(reply->msg);
//     QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("确定拨打电话?"),
//         [self = sharedFromThis()] { self->call(); }, {});
class QTAlertViewUtil {
public:
    using Callback = std::function<void()>;

    static QTAlertViewUtil &instance();

    // The message and the done button; onDone may be empty.
    void showAlertViewWithMessage(const QString &message, Callback onDone);
    // The message, the done and the cancel button (shown even without onCancel).
    void showAlertViewWithMessage(const QString &message, Callback onDone, Callback onCancel);
    // Removes the box on screen, if any; none of its callbacks runs.
    void dismiss();

    // The shared instance's box with the message and nothing to run on done.
    static void showMessage(const QString &message);

    bool isShowing() const;
    // The box shown last; kept after it was removed until the next one replaces it
    // (null when its window has gone).
    QTAlertView *alertView() const;

private:
    QTAlertViewUtil() = default;

    void show(const QString &message, Callback onDone, Callback onCancel, bool withCancel);

    QPointer<QTAlertView> m_alertView;
    bool m_isShowing = false;
    quint64 m_shown = 0;   // counts the boxes shown; a button acts only for the box on screen
};

} // namespace vantro
