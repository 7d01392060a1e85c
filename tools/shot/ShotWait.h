#pragma once

// Header only: the screens' makers in every file of vantro-shot wait the same way.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

namespace vantro::shot {

// Turns the event loop until done, or for at most ms.
inline void waitFor(const std::function<bool()> &done, int ms = 10000)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace vantro::shot
