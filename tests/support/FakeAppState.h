#pragma once

#include "platform/AppState.h"

#include <QList>

#include <map>

namespace vantro::test {

// The application object for tests: the test moves it between states, which runs
// the shell's events as the platform would; every badge number set and every
// background task is recorded. It starts inactive.
class FakeAppState : public AppState {
public:
    void setState(State state) { changeState(state); }

    void setApplicationIconBadgeNumber(int number) override
    {
        AppState::setApplicationIconBadgeNumber(number);
        badgeNumbers << number;
    }

    BackgroundTaskId beginBackgroundTask(EventHandler expirationHandler) override
    {
        const BackgroundTaskId task = ++m_lastTask;
        running[task] = std::move(expirationHandler);
        begun << task;
        return task;
    }
    void endBackgroundTask(BackgroundTaskId task) override
    {
        ended << task;
        running.erase(task);
    }
    // The platform takes the time away: runs the task's expiration handler.
    void expire(BackgroundTaskId task)
    {
        const auto it = running.find(task);
        if (it != running.end() && it->second)
            EventHandler(it->second)();
    }

    QList<int> badgeNumbers;                        // every number set, in order
    QList<BackgroundTaskId> begun;
    QList<BackgroundTaskId> ended;
    std::map<BackgroundTaskId, EventHandler> running;

private:
    BackgroundTaskId m_lastTask = kInvalidBackgroundTask;
};

} // namespace vantro::test
