#include "app/FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace vantro {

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
    // The window's paint arrives as paints of its children too; the first of any of them
    // inside the window, after it has been handled, is the first frame.
    if (!m_reported && event->type() == QEvent::Paint && watched->isWidgetType()
        && (watched == m_window || m_window->isAncestorOf(static_cast<QWidget *>(watched)))) {
        m_reported = true;
        QTimer::singleShot(0, qApp, [] {
            std::fputs("first frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return false;
}

} // namespace vantro
