/*
 * Works out the application's state from its windows and from Qt's application state, and passes
 * it to changeState(). The constructor sets the first value; after that update() recomputes it on
 * each application state change and each window state change. Disabling the idle timer is passed
 * on to the screen saver inhibitor.
 */
#include "platform/linux/LinuxAppState.h"

#include "platform/linux/ScreenSaverInhibitor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace vantro {

LinuxAppState::LinuxAppState(QObject *parent) : QObject(parent), m_screenSaver(new ScreenSaverInhibitor(this))
{
    // Without a GUI application there is nothing to watch, and currentState() answers Inactive. A
    // filter on the application object sees the events of all objects in its thread, hence the
    // narrow test in eventFilter().
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
        app->installEventFilter(this);
    }
    changeState(currentState());
}

LinuxAppState::~LinuxAppState() = default;

void LinuxAppState::setIdleTimerDisabled(bool disabled)
{
    AppState::setIdleTimerDisabled(disabled);
    m_screenSaver->setInhibited(disabled);
}

// Counts up before returning, so the first task already differs from kInvalidBackgroundTask.
AppState::BackgroundTaskId LinuxAppState::beginBackgroundTask(EventHandler expirationHandler)
{
    Q_UNUSED(expirationHandler)     // a desktop never takes the time away
    return ++m_lastTask;
}

void LinuxAppState::endBackgroundTask(BackgroundTaskId task)
{
    Q_UNUSED(task)
}

AppState::State LinuxAppState::currentState()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return State::Inactive;
    // allMinimised stays true when no window is visible, so anyShown is needed to keep that case
    // out of the background. One minimised and one normal window also fall through to Qt's own
    // state.
    bool anyShown = false;
    bool allMinimised = true;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        anyShown = true;
        if (!(window->windowStates() & Qt::WindowMinimized))
            allMinimised = false;
    }
    if (anyShown && allMinimised)
        return State::Background;
    switch (QGuiApplication::applicationState()) {
    case Qt::ApplicationActive:
        return State::Active;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        return State::Background;
    case Qt::ApplicationInactive:
        break;
    }
    return State::Inactive;
}

bool LinuxAppState::eventFilter(QObject *watched, QEvent *event)
{
    // Minimising changes no focus on every window system, so the windows' own
    // state changes are watched too; read once the change has been applied.
    if (event->type() == QEvent::WindowStateChange && watched->isWindowType())
        QTimer::singleShot(0, this, [this] { update(); });
    // The event is only observed and still reaches its window.
    return QObject::eventFilter(watched, event);
}

void LinuxAppState::update()
{
    changeState(currentState());
}

} // namespace vantro
