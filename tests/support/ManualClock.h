#pragma once

#include "platform/Clock.h"

#include <QDateTime>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace vantro::test {

// A clock whose time moves only when the test says so. Timers fire inside
// advance(), in the order of their due times (ties in the order they were made);
// a repeating timer fires once per interval that has passed. A callback whose
// context object has died is dropped; a repeating timer whose handle was stopped
// or destroyed fires no more.
class ManualClock : public Clock {
public:
    // 2024-01-15 09:00:00 local time, a Monday.
    static QDateTime defaultStart();

    explicit ManualClock(QDateTime start = defaultStart());
    ~ManualClock() override;

    QDateTime now() const override;
    void singleShot(int ms, const QObject *context, std::function<void()> fn) override;
    std::shared_ptr<RepeatingTimer> repeating(int ms, const QObject *context, std::function<void()> fn) override;

    // Sets the time without firing anything (timers keep their due times).
    void setNow(const QDateTime &time);

    // Moves time forward by ms, firing every timer that falls due on the way,
    // including those that the callbacks make. advance(0) fires zero-delay timers.
    void advance(qint64 ms);
    void advance(std::chrono::milliseconds ms) { advance(qint64(ms.count())); }

    // Moves time to the earliest live timer and fires it; false when none is left.
    bool fireNext();

    // Fires single-shot timers (and, as time passes, repeating ones) until no
    // single-shot timer is left; at most maxFirings callbacks. Answers how many ran.
    int runAll(int maxFirings = 10000);

    // Live timers: single-shot ones not yet fired and repeating ones still running,
    // whose context object (if any) is alive.
    int pending() const;
    int pendingSingleShots() const;
    int pendingRepeating() const;
    // Milliseconds until the earliest live timer, or -1 when there is none.
    qint64 msUntilNext() const;

private:
    struct Handle;
    struct State {
        bool active = true;
    };
    struct Entry {
        qint64 dueMs;
        quint64 seq;
        int intervalMs;                    // 0 for a single shot
        bool hasContext;
        QPointer<const QObject> context;
        std::function<void()> fn;
        std::shared_ptr<State> state;      // repeating timers only

        bool alive() const;
    };

    void add(qint64 dueMs, int intervalMs, const QObject *context, std::function<void()> fn,
             std::shared_ptr<State> state);
    void prune();
    std::vector<Entry>::iterator earliest(qint64 limitMs);
    bool fireAt(std::vector<Entry>::iterator it);

    QDateTime m_start;
    qint64 m_elapsedMs = 0;     // time since m_start
    quint64 m_nextSeq = 1;
    std::vector<Entry> m_entries;
};

} // namespace vantro::test
