#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

class QObject;

namespace vantro {

// A repeating timer handed out by the clock; it stops when stopped or destroyed.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void stop() = 0;
};

// Time and timers go through here so that tests can run a 300-second timer at once.
// Callbacks run on the main thread; a callback whose context object is gone is dropped.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // now() in milliseconds since 1970 UTC, which a clock may give without a look at the
    // time zone.
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }
    virtual void singleShot(int ms, const QObject *context, std::function<void()> fn) = 0;
    virtual std::shared_ptr<RepeatingTimer> repeating(int ms, const QObject *context, std::function<void()> fn) = 0;
};

} // namespace vantro
