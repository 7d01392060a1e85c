#pragma once

#include "platform/AppState.h"

#include <QObject>

#include <memory>

class QEvent;

namespace vantro {

class ScreenSaverInhibitor;

// The application's state on a desktop: active while one of its windows has the
// focus, in the background while all its shown windows are minimised, inactive
// otherwise. The badge is a number held here; background time needs nothing, so
// tasks are handed out and ended without effect and never expire. The idle timer
// off holds off the desktop's screen saver, where there is one.
class LinuxAppState : public QObject, public AppState {
    Q_OBJECT
public:
    explicit LinuxAppState(QObject *parent = nullptr);
    ~LinuxAppState() override;

    void setIdleTimerDisabled(bool disabled) override;

    BackgroundTaskId beginBackgroundTask(EventHandler expirationHandler) override;
    void endBackgroundTask(BackgroundTaskId task) override;

    // What the windows say now.
    static State currentState();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    BackgroundTaskId m_lastTask = kInvalidBackgroundTask;
    ScreenSaverInhibitor *m_screenSaver;
};

} // namespace vantro
