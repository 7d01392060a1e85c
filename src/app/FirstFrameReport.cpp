#include "app/FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace vantro {

namespace {

const QEvent::Type kReportEvent = QEvent::Type(QEvent::User + 1);

} // namespace

std::unique_ptr<FirstFrameReport> FirstFrameReport::fromEnvironment()
{
    if (qEnvironmentVariable("VANTRO_BENCH_FIRST_FRAME") != QLatin1String("1"))
        return nullptr;
    return std::make_unique<FirstFrameReport>();
}

void FirstFrameReport::watch(QWidget *window)
{
    m_window = window;
    if (m_window)
        qApp->installEventFilter(this);
}

bool FirstFrameReport::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself may get no paint event when its children cover it: the first
    // paint of anything in it starts the frame, and the next turn of the loop finds it
    // painted and flushed. The report goes ahead of what else that paint set going (the
    // first requests wait for it the same way), which is not part of the frame.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!m_reported && event->type() == QEvent::Paint && widget && widget->window() == m_window) {
        m_reported = true;
        qApp->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(kReportEvent), Qt::HighEventPriority);
    }
    return false;
}

bool FirstFrameReport::event(QEvent *event)
{
    if (event->type() != kReportEvent)
        return QObject::event(event);
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
    QCoreApplication::quit();
    return true;
}

} // namespace vantro
