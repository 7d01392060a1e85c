#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace vantro {

// Work that the first frame does not need (the first requests, the read of the secret
// store) waits until the window showing a view has painted once, so that it does not
// hold the frame back. Main thread only.
class FirstFrame : public QObject {
public:
    // Runs fn on the turn after the first paint of the window that holds view. When that
    // window has painted already, is not shown, or view is gone, fn runs on the next
    // turn of the loop. fn is dropped when context goes first.
    static void after(QWidget *view, const QObject *context, std::function<void()> fn);
    // The same for the first frame of whichever window is shown by the next turn of the
    // loop; fn runs on that turn when none is shown (work of no window of its own: the
    // platform's first requests).
    static void afterShownWindow(const QObject *context, std::function<void()> fn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Waiter {
        QPointer<QWidget> view;
        QPointer<const QObject> context;
        std::function<void()> fn;
    };
    static FirstFrame &instance();
    void wait(Waiter waiter);
    void runPainted();

    std::vector<Waiter> m_waiters;
    bool m_runScheduled = false;
};

} // namespace vantro
