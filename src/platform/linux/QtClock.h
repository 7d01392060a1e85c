#pragma once

#include "platform/Clock.h"

namespace vantro {

// The wall clock and Qt's timers.
class QtClock : public Clock {
public:
    QDateTime now() const override;
    qint64 msecsSinceEpoch() const override;
    void singleShot(int ms, const QObject *context, std::function<void()> fn) override;
    std::shared_ptr<RepeatingTimer> repeating(int ms, const QObject *context, std::function<void()> fn) override;
};

} // namespace vantro
